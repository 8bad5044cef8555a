#include "html/html_fields.h"

#include "format/hyperlink.h"
#include "html/html_chars.h"
#include "html/html_eqn.h"
#include "html/html_state.h"

const field_command html_fields[2] = {
    {"tc ", 3, tc_field},
    {"eq ", 3, eq_field},
};

namespace {

// An equation's echo: markup escaped, each further line a comment line.
constexpr char_subst echo_chars[4] = {
    {0x0A, comment_continuation},
    {0x26, "&amp;"},
    {0x3C, "&lt;"},
    {0x3E, "&gt;"},
};
constinit const subst_map echo_map(echo_chars, 4);

// Instruction text echoed into the page never becomes markup.
const field_style html_field_style = {html_fields, 2, html_cvt_eqn, &markup_char_map, &echo_map};

}  // namespace

void html_field(const token *t, const output_format *format, FILE *out, void *state) {
  html_state *s = static_cast<html_state *>(state);
  // html_paragraph_start writes the link's result inside the link.
  if (take_link(t, html_attribute_map, &s->link)) return;
  field_dispatch(t, format, out, &s->shared, &html_field_style);
}
