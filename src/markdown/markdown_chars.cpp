#include "markdown/markdown_chars.h"

#include <cstring>

constexpr char_subst markdown_chars[markdown_chars_count] = {
    {0x09, " "},      // tab: a space, never indentation
    {0x1E, "-"},      // non-breaking hyphen
    {0x1F, ""},       // optional hyphen: dropped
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
    {0x0A, " <br>"},  // line break, a space where the element is dropped
};

constexpr char_subst link_chars[10] = {
    {0x09, "%09"},    // tab
    {0x0A, "%0A"},    // line feed
    {0x0D, "%0D"},    // carriage return
    {0x20, "%20"},    // space: would end the destination
    {0x26, "\\&"},    // & (entity)
    {0x28, "\\("},    // (
    {0x29, "\\)"},    // ): would end the destination
    {0x3C, "%3C"},    // <
    {0x3E, "%3E"},    // >
    {0x5C, "\\\\"},  // backslash
};

static_assert(codes_ascend(markdown_chars, markdown_chars_count),
              "markdown_chars must be sorted by code");
static_assert(codes_ascend(link_chars, 10), "link_chars must be sorted by code");

// A character that starts a block at the start of a line when the
// character after it is one of followers, or (when at_end) the line ends.
struct line_start_rule {
  char mark;
  const char *followers;
  bool at_end;
};

constexpr line_start_rule line_start_rules[5] = {
    {'#', " #", true},  // ATX heading
    {'-', " -", true},  // list item, thematic break, setext underline
    {'+', " ", true},   // list item
    {'=', " =", true},  // setext underline
    {':', "-", false},  // table delimiter row
};

// The longest number that starts an ordered list item.
const std::size_t max_item_digits = 9;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

constinit const subst_map markdown_heading_map(heading_chars, 1);
constinit const subst_map markdown_cell_map(cell_chars, 1);
constinit const subst_map markdown_link_map(link_chars, 10);

void append_bracketed(std::string *text, const std::string &markup) {
  if (markup.empty()) return;
  if (!text->empty() && text->back() == '!') text->insert(text->size() - 1, 1, '\\');
  *text += markup;
}

long line_start_escape(const char *line, std::size_t length) {
  if (length == 0) return -1;
  for (const line_start_rule &rule : line_start_rules) {
    if (line[0] != rule.mark) continue;
    if (length == 1) return rule.at_end ? 0 : -1;
    return std::strchr(rule.followers, line[1]) != nullptr && line[1] != '\0' ? 0 : -1;
  }
  std::size_t digits = 0;
  while (digits < length && is_digit(line[digits])) ++digits;
  if (digits == 0 || digits > max_item_digits || digits == length) return -1;
  if (line[digits] != '.' && line[digits] != ')') return -1;
  bool ends = digits + 1 == length || line[digits + 1] == ' ';
  return ends ? static_cast<long>(digits) : -1;
}
