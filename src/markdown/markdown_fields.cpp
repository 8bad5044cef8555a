#include "markdown/markdown_fields.h"

#include <cstring>
#include <string>

#include "format/hyperlink.h"
#include "markdown/markdown_chars.h"
#include "markdown/markdown_state.h"
#include "markdown/markdown_paragraph.h"

namespace {

// The math on one line, with no "<" or ">" that a renderer without math
// could take for the start of raw HTML or a block quote.
constexpr char_subst math_chars[3] = {
    {0x0A, " "},       // row end (after the row's "\\")
    {0x3C, "\\lt "},   // <
    {0x3E, "\\gt "},   // >
};
constinit const subst_map math_map(math_chars, 3);

// No instruction leaves a trace: Markdown's only comments are raw HTML.
const field_style markdown_field_style = {markdown_fields, 2, cvt_eqn, nullptr};

// Math inside the LaTeX text of the math ("$\\backslash$" in the text of
// a command that is shown by name) would end the math in Markdown: each
// pair of unescaped "$" becomes "\\(" and "\\)".
void pair_inner_math(std::string *math) {
  if (math->find('$') == std::string::npos) return;
  std::string paired;
  bool open = false;
  for (std::size_t i = 0; i < math->size(); ++i) {
    char c = (*math)[i];
    if (c == '$' && (i == 0 || (*math)[i - 1] != '\\')) {
      paired += open ? "\\)" : "\\(";
      open = !open;
    } else {
      paired.push_back(c);
    }
  }
  math->swap(paired);
}

// The converted equation in [start, end) as one line of math, in *math.
void convert_math(const char *start, const char *end, int multiline, const field_style *style,
                  std::string *math) {
  std::string converted;
  style->convert(&converted, start, end, multiline);
  math->clear();
  if (multiline) math->append("\\begin{array}{rcl} ");
  rewrite_into(math, converted.c_str(), math_map);
  pair_inner_math(math);
  if (multiline) math->append(" \\end{array}");
  std::size_t last = math->find_last_not_of(' ');
  math->erase(last == std::string::npos ? 0 : last + 1);
  math->erase(0, math->find_first_not_of(' '));
}

}  // namespace

const field_command markdown_fields[2] = {
    {"tc ", 3, tc_field},
    {"eq ", 3, markdown_eq_field},
};

void markdown_field(const token *t, const output_format *format, FILE *out, void *state) {
  markdown_state *s = static_cast<markdown_state *>(state);
  // markdown_paragraph_start writes the link's result as the link's text.
  if (take_link(t, markdown_link_map, &s->link)) return;
  field_dispatch(t, format, out, s, &markdown_field_style);
}

void markdown_eq_field(const char *text, const output_format *format, FILE *out,
                       markup_state *state, const field_style *style) {
  markdown_state *s = static_cast<markdown_state *>(state);
  std::size_t length = std::strlen(text);
  const char *equation = text + (length < 3 ? length : 3);  // after "eq "
  std::string math;
  convert_math(equation, text + length, std::strchr(text, '\n') != nullptr, style, &math);
  if (math.empty()) return;
  if (s->in_paragraph) {
    add_inline_math(s, math);
    return;
  }
  settle_pending(s, format, out);
  math.insert(0, "$$");
  math.append("$$");
  s->writer.begin();
  s->writer.add_line(math.data(), math.size());
  s->writer.end(out);
}
