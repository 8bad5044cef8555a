#include "html/html_fields.h"

#include "format/hyperlink.h"
#include "html/html_chars.h"
#include "html/html_eqn.h"
#include "html/html_state.h"
#include "util/write_text.h"

const field_command html_fields[2] = {
    {"tc ", 3, tc_field},
    {"eq ", 3, eq_field},
};

namespace {

// An instruction as an HTML comment: where it stands inside a paragraph
// (a line end there would part the words around it), else on a line of its
// own.
void write_comment(const char *lead, const char *text, const markup_state *state, FILE *out) {
  std::string comment = "<!-- ";
  add_comment_text(&comment, lead);
  add_comment_text(&comment, text);
  comment.append(" -->");
  if (!state->in_paragraph) comment.push_back('\n');
  write_text(comment, out);
}

const field_style html_field_style = {html_fields, 2, html_cvt_eqn, write_comment};

}  // namespace

void html_field(const token *t, const output_format *format, FILE *out, void *state) {
  html_state *s = static_cast<html_state *>(state);
  // html_paragraph_start writes the link's result inside the link.
  if (take_link(t, html_attribute_map, &s->link)) return;
  field_dispatch(t, format, out, &s->shared, &html_field_style);
}
