/*
 * Routes a field instruction to the handler whose keyword prefix it begins with, and falls back to
 * the format's comment writer, which may be absent. Two handlers live here: one stores a
 * table-of-contents entry in the shared markup state, the other writes an equation between math
 * delimiters. Each handler receives the same format, stream, state and style that the dispatcher
 * received.
 */
#include "format/fields.h"

#include <cstdlib>
#include <cstring>

#include "util/text_util.h"

void field_dispatch(const token *t, const output_format *format, FILE *out, markup_state *state,
                    const field_style *style) {
  // A token without text is matched as the empty string.
  const char *text = t->text != nullptr ? t->text : "";
  for (int i = 0; i < style->count; ++i) {
    const field_command &f = style->fields[i];
    // Entries are tried in table order, so the first matching prefix wins even when a longer one
    // follows.
    if (std::strncmp(text, f.prefix, f.length) == 0) {
      f.handler(text, format, out, state, style);
      return;
    }
  }
  if (style->comment != nullptr) style->comment("", text, state, out);
}

void tc_field(const char *text, const output_format *, FILE *, markup_state *state,
              const field_style *) {
  const char *open = std::strchr(text, '"');
  if (open == nullptr) {
    std::fputs("Found tc entry but no openning quote\n", stderr);
    return;
  }
  const char *close = std::strchr(open + 1, '"');
  if (close == nullptr) {
    std::fputs("Found tc entry but no closing quote\n", stderr);
    return;
  }
  if (close == open + 1) {
    std::fputs("Ignoring empty table of contents entry\n", stderr);
    return;
  }
  tblock entry;
  // The entry excludes both quotes: for tc "Intro" its length is 5.
  entry.add_text(open + 1, static_cast<int>(close - open - 1));
  if (char *copy = entry.collect()) state->set_toc_entry(copy);
}

void eq_field(const char *text, const output_format *format, FILE *out, markup_state *state,
              const field_style *style) {
  if (style->comment != nullptr) style->comment("EMBED ", text, state, out);

  // A newline anywhere in the instruction, comment included, selects the eqnarray* form.
  int multiline = std::strchr(text, '\n') != nullptr;
  const char *open = multiline ? "\\begin{eqnarray*}\n" : state->in_paragraph ? "$" : "$$";
  const char *close = multiline ? "\n\\end{eqnarray*}\n" : state->in_paragraph ? "$" : "$$%";
  std::string body = open;
  std::size_t length = std::strlen(text);
  // A text shorter than three characters starts at its NUL, so the converter gets an empty range.
  const char *equation = text + (length < 3 ? length : 3);  // after "eq "
  style->convert(&body, equation, text + length, multiline);
  // An equation with nothing to show writes no math: an empty "$$" in a
  // paragraph would open a display.
  if (body.size() == std::strlen(open)) return;
  body.append(close);
  std::string filled;
  // Filling wraps the delimited body to the format's width before it is written.
  fill_into(&filled, body.c_str(), "\n", "\n", format->width, 0);
  filled.push_back('\n');
  std::fwrite(filled.data(), 1, filled.size(), out);
}
