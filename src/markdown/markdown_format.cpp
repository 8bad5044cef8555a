#include "markdown/markdown_format.h"

#include <string>

#include "format/picture_path.h"
#include "markdown/markdown_chars.h"

#include "markdown/markdown_fields.h"
#include "markdown/markdown_front_matter.h"
#include "markdown/markdown_lists.h"
#include "markdown/markdown_notes.h"
#include "markdown/markdown_paragraph.h"

namespace {

// TOK_TABLE end: writes the pending text before it, then the table, and
// releases it.
void markdown_table_end(const token *, const output_format *format, FILE *out, void *state) {
  markdown_state *s = static_cast<markdown_state *>(state);
  if (s->table == nullptr) return;
  settle_pending(s, format, out);
  s->table->print(&s->writer, out);
  delete s->table;
  s->table = nullptr;
}

// TOK_DOCUMENT end: whatever an unbalanced token stream left pending.
void markdown_document_end(const token *, const output_format *format, FILE *out, void *state) {
  markdown_state *s = static_cast<markdown_state *>(state);
  settle_pending(s, format, out);
  s->writer.close_empty_item(out);
  close_note_text(s, out);
}

}  // namespace

void *markdown_begin() { return new markdown_state; }

void markdown_finish(void *state) { delete static_cast<markdown_state *>(state); }

namespace {

// A picture: its image in the paragraph, or a paragraph of its own.
void add_picture(markdown_state *s, const picture_reference &ref, const output_format *format,
                 FILE *out) {
  std::string image = "![";
  translate_into(&image, ref.alt.c_str(), markdown_char_map);
  image += "](";
  translate_into(&image, picture_path(format, ref).c_str(), markdown_link_map);
  image += ")";
  if (s->in_paragraph && s->table == nullptr) {
    append_bracketed(&s->paragraph, image);
    return;
  }
  settle_pending(s, format, out);
  s->paragraph = image;
  flush_paragraph(s, format, out);
}

}  // namespace

void markdown_break(const token *t, const output_format *format, FILE *out, void *state) {
  markdown_state *s = static_cast<markdown_state *>(state);
  if (t->note > 0) {
    add_note_reference(s, t->note);
    return;
  }
  picture_reference ref;
  if (token_picture(t, format, &ref)) {
    add_picture(s, ref, format, out);
    return;
  }
  if (t->text == nullptr || t->text[0] != 8) return;
  // What follows a page break starts on a line of its own, with or without
  // the break written.
  settle_pending(s, format, out);
  s->heading = 0;  // the rest of a heading continues as a paragraph
  if ((format->flags & FLAG_PAGE_BREAKS) == 0) return;
  // "***" is a thematic break also after a list marker, where "---" would
  // make "- ---" a thematic break in place of an item holding one.
  s->writer.begin();
  s->writer.add_line("***", 3);
  s->writer.end(out);
}

const output_format markdown_format = {
    FLAG_UTF8_ONLY,
    76,
    markdown_begin,
    markdown_finish,
    {
        {markdown_document_start, markdown_document_end},         // TOK_DOCUMENT
        {markdown_paragraph_start, markdown_paragraph_end},       // TOK_PARAGRAPH
        {table_start<markdown_state>, markdown_table_end},        // TOK_TABLE
        {cell_start<markdown_state>, cell_end<markdown_state>},   // TOK_CELL
        {row_start<markdown_state>, row_end<markdown_state>},     // TOK_ROW
        {markdown_field, nop_handler},                            // TOK_CODE
        {markdown_list_start, markdown_list_end},                 // TOK_LIST
        {markdown_item_start, nop_handler},                       // TOK_ITEM
        {markdown_break, nop_handler},                            // TOK_BREAK
        {markdown_group_heading, nop_handler},                    // TOK_GROUP
    },
    nullptr,
};
