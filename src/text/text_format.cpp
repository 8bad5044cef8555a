#include "text/text_format.h"

#include <string>

#include "format/picture_path.h"
#include "util/display_width.h"
#include "util/fill.h"
#include "util/spaces.h"
#include "util/write_text.h"

namespace {

text_state *as_state(void *state) { return static_cast<text_state *>(state); }

// Lists nested deeper than ten levels are written at the tenth level's
// indentation: past that every line would carry more spaces than the line
// holds text, and the output of deeply nested lists would grow with the
// square of the input.
const int max_written_indent = 40;

// The indentation written for the current list level.
int written_indent(const text_state *s) {
  return s->indent < max_written_indent ? s->indent : max_written_indent;
}

// text in its plain-text spelling, in s->translated; null counts as "".
const std::string &substitute(text_state *s, const char *text) {
  s->translated.clear();
  translate_into(&s->translated, text == nullptr ? "" : text, text_char_map);
  return s->translated;
}

// A table, or the document's end, closes a paragraph that has no end token.
void text_table_start(const token *t, const output_format *format, FILE *out, void *state) {
  text_paragraph_end(t, format, out, state);
  table_start<text_state>(t, format, out, state);
}

}  // namespace

void *text_begin() { return new text_state; }

void text_finish(void *state) { delete as_state(state); }

void text_paragraph(const token *t, const output_format *, FILE *, void *state) {
  text_state *s = as_state(state);
  s->paragraph_open = true;
  translate_into(&s->paragraph, t->text == nullptr ? "" : t->text, text_paragraph_map);
}

void text_paragraph_end(const token *, const output_format *format, FILE *out, void *state) {
  text_state *s = as_state(state);
  if (!s->paragraph_open) return;
  int indent = written_indent(s);
  std::string *body = &s->paragraph;
  if (format->width != 0) {
    // Every line break and line feed is followed by the indentation.
    s->margin.assign(1, '\n');
    s->margin.append(indent, ' ');
    s->filled.clear();
    fill_into(&s->filled, *body, s->margin, s->margin, format->width - indent, 0);
    body = &s->filled;
  }
  // The blank line after the paragraph goes out with it, in one write.
  body->append("\n\n");
  write_spaces(indent - s->line_pos, out);
  write_text(*body, out);
  s->line_pos = 0;
  s->paragraph.clear();
  s->paragraph_open = false;
}

void text_document_start(const token *, const output_format *format, FILE *out, void *state) {
  const document_properties *properties = format->properties;
  if ((format->flags & FLAG_METADATA) == 0 || properties == nullptr || properties->empty()) return;
  text_state *s = as_state(state);
  for (int id = 0; id < PROPERTY_COUNT; ++id) {
    const std::string &value = (*properties)[static_cast<property_id>(id)];
    if (value.empty()) continue;
    std::fprintf(out, "%s: ", property_names[id].label);
    write_text(substitute(s, value.c_str()), out);
    std::fputc('\n', out);
  }
  std::fputc('\n', out);
}

void text_item(const token *t, const output_format *format, FILE *out, void *state) {
  text_paragraph_end(t, format, out, state);
  text_state *s = as_state(state);
  const std::string &label = substitute(s, t->text);
  std::fputc('\n', out);
  int indent = written_indent(s);
  write_spaces(indent - output_columns(label.data(), label.size()) - 1, out);
  write_text(label, out);
  std::fputc(' ', out);
  s->line_pos = indent;
}

void text_list_start(const token *t, const output_format *format, FILE *out, void *state) {
  text_paragraph_end(t, format, out, state);
  as_state(state)->indent += 4;
}

void text_list_end(const token *t, const output_format *format, FILE *out, void *state) {
  text_paragraph_end(t, format, out, state);
  text_state *s = as_state(state);
  // A list end without its start must not indent to the left of the page.
  s->indent = s->indent >= 4 ? s->indent - 4 : 0;
}

void text_group(const token *t, const output_format *format, FILE *out, void *state) {
  text_paragraph_end(t, format, out, state);
  text_state *s = as_state(state);
  write_text(substitute(s, t->text), out);
  std::fputs(":\n\n", out);
  s->line_pos = 0;
}

void text_break(const token *t, const output_format *format, FILE *out, void *state) {
  // A picture is named in its paragraph by its alternative text, else by
  // its file.
  picture_reference ref;
  if (token_picture(t, format, &ref)) {
    text_state *s = as_state(state);
    std::string name = "[picture: " + (ref.alt.empty() ? picture_path(format, ref) : ref.alt) + "]";
    s->paragraph_open = true;
    translate_into(&s->paragraph, name.c_str(), text_paragraph_map);
    return;
  }
  // A note reference mark stands inside its paragraph and shows nothing.
  if (t->text == nullptr || t->text[0] != '\x08') return;
  text_paragraph_end(t, format, out, state);
  if ((format->flags & FLAG_PAGE_BREAKS) != 0) std::fputc('\f', out);
}

const output_format text_format = {
    0,
    76,
    text_begin,
    text_finish,
    {
        {text_document_start, text_paragraph_end},                   // TOK_DOCUMENT
        {text_paragraph, text_paragraph_end},                        // TOK_PARAGRAPH
        {text_table_start, table_end<text_state>},                   // TOK_TABLE
        {cell_start<text_state>, cell_end<text_state>},              // TOK_CELL
        {row_start<text_state>, row_end<text_state>},                // TOK_ROW
        {nop_handler, nop_handler},                                  // TOK_CODE
        {text_list_start, text_list_end},                            // TOK_LIST
        {text_item, nop_handler},                                    // TOK_ITEM
        {text_break, nop_handler},                                   // TOK_BREAK
        {text_group, nop_handler},                                   // TOK_GROUP
    },
    nullptr};
