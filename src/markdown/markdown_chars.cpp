#include "markdown/markdown_chars.h"

#include <cstring>

constexpr char_subst markdown_chars[markdown_chars_count] = {
    {0x09, " "},      // tab: a space, never indentation
    {0x1E, "-"},      // non-breaking hyphen
    {0x1F, ""},       // optional hyphen: dropped
    {0x21, "\\!"},    // ! (image)
    {0x24, "\\$"},    // $ (math)
    {0x26, "&amp;"},  // & (entity)
    {0x2A, "\\*"},    // * (emphasis, bullet, thematic break)
    {0x3C, "\\<"},    // < (raw HTML, autolink)
    {0x3E, "\\>"},    // > (block quote)
    {0x5B, "\\["},    // [ (link, footnote, task box)
    {0x5C, "\\\\"},   // backslash (escape, hard line break)
    {0x5D, "\\]"},    // ]
    {0x5F, "\\_"},    // _ (emphasis, thematic break)
    {0x60, "\\`"},    // ` (code span, code fence)
    {0x7C, "\\|"},    // | (table cell)
    {0x7E, "\\~"},    // ~ (strikethrough, code fence)
    {0x7F, ""},       // DEL: dropped
};

constinit const subst_map markdown_char_map(markdown_chars, markdown_chars_count);

namespace {

constexpr char_subst heading_chars[1] = {
    {0x23, "\\#"},  // #
};

constexpr char_subst cell_chars[1] = {
    {0x0A, "<br>"},  // line break
};

constexpr bool strictly_ascending() {
  for (int i = 1; i < markdown_chars_count; ++i)
    if (markdown_chars[i - 1].code >= markdown_chars[i].code) return false;
  return true;
}
static_assert(strictly_ascending(), "markdown_chars must be sorted by code");

// Characters that start a block at the start of a line.
constexpr char line_start_marks[] = "#+-=:";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

constinit const subst_map markdown_heading_map(heading_chars, 1);
constinit const subst_map markdown_cell_map(cell_chars, 1);

long line_start_escape(const char *line, std::size_t length) {
  if (length == 0) return -1;
  if (std::memchr(line_start_marks, line[0], sizeof line_start_marks - 1) != nullptr) return 0;
  std::size_t digits = 0;
  while (digits < length && is_digit(line[digits])) ++digits;
  if (digits > 0 && digits < length && (line[digits] == '.' || line[digits] == ')'))
    return static_cast<long>(digits);
  return -1;
}
