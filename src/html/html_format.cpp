#include "html/html_format.h"

#include <string>

#include "format/picture_path.h"
#include "html/html_chars.h"
#include "html/html_fields.h"
#include "html/html_header.h"
#include "html/html_lists.h"
#include "html/html_paragraph.h"
#include "util/base64_stream.h"
#include "util/write_text.h"

void *html_begin() { return new html_state; }

void html_finish(void *state) { delete static_cast<html_state *>(state); }

namespace {

// Writes picture ref's bytes into out as the data: URI of type, a stretch
// at a time.
void embed_picture(const picture_reference &ref, const char *type, const output_format *format,
                   FILE *out) {
  std::fprintf(out, "data:%s;base64,", type);
  FILE *encoded = open_base64(out);
  if (encoded == nullptr) return;
  format->pictures->write(ref.number, encoded);
  std::fclose(encoded);
}

// A picture: its image in the paragraph, or in a paragraph of its own; the
// image's data in the page itself when pictures are embedded and browsers
// show its kind. A picture neither embedded nor extracted leaves no trace.
void html_picture(const picture_reference &ref, const output_format *format, FILE *out,
                  html_state *s) {
  const char *type = (format->flags & FLAG_EMBED_MEDIA) ? embedded_type(ref) : nullptr;
  const std::string path = type == nullptr ? picture_path(format, ref) : std::string();
  if (type == nullptr && path.empty()) return;
  const bool own_paragraph = !s->shared.in_paragraph;
  if (own_paragraph) std::fputs("<P>", out);
  std::string *b = &s->markup;
  b->assign("<IMG SRC=\"");
  if (type != nullptr) {
    write_text(*b, out);
    embed_picture(ref, type, format, out);
    b->clear();
  } else {
    translate_into(b, path.c_str(), html_attribute_map);
  }
  b->append("\" ALT=\"");
  translate_into(b, ref.alt.c_str(), html_attribute_map);
  b->append("\">");
  write_filled(b->c_str(), format->width, &s->filled, out);
  if (own_paragraph) std::fputs("</P>\n\n", out);
}

}  // namespace

// A page break closes the paragraph's element before it; what follows it in
// the paragraph opens a plain one.
void html_break(const token *t, const output_format *format, FILE *out, void *state) {
  picture_reference ref;
  if (token_picture(t, format, &ref)) {
    html_picture(ref, format, out, static_cast<html_state *>(state));
    return;
  }
  if (t->text == nullptr || t->text[0] != 8) return;
  close_element(static_cast<html_state *>(state), out);
  if (format->flags & FLAG_PAGE_BREAKS) std::fputs("\n<HR>\n", out);
}

const output_format html_format = {
    FLAG_CAN_EMBED,
    76,
    html_begin,
    html_finish,
    {
        {html_document_start, html_document_end},    // TOK_DOCUMENT
        {html_paragraph_start, html_paragraph_end},  // TOK_PARAGRAPH
        {table_start<html_state>, table_end<html_state>},  // TOK_TABLE
        {cell_start<html_state>, cell_end<html_state>},    // TOK_CELL
        {row_start<html_state>, row_end<html_state>},      // TOK_ROW
        {html_field, nop_handler},                   // TOK_CODE
        {html_list_start, html_list_end},            // TOK_LIST
        {html_item_start, nop_handler},              // TOK_ITEM
        {html_break, nop_handler},                   // TOK_BREAK
        {html_group_heading, nop_handler},           // TOK_GROUP
    },
    nullptr,
};
