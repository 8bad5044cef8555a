#include "html/html_paragraph.h"

#include <string>

#include "html/html_chars.h"
#include "html/html_format.h"
#include "util/write_text.h"

const char *const heading_tags[4] = {"H1", "H2", "H3", "H4"};

namespace {

// The elements of the document's own heading levels 1 to 9.
const char *const document_heading_tags[9] = {"H1", "H2", "H3", "H4", "H5", "H6", "H6", "H6", "H6"};

}  // namespace

namespace {

// The element for a decided paragraph; the heading number stays in the text.
const char *element_for(const heading_decision &d) {
  switch (d.kind) {
    case HEADING_TOC_EQUAL:
    case HEADING_TOC_TAIL:
    case HEADING_APPENDIX:
    case HEADING_NUMBERED:
      return heading_tags[d.level];
    case HEADING_DOCUMENT:
      return document_heading_tags[d.level - 1];
    default:  // plain, list item, bibliography
      return "P";
  }
}

}  // namespace

void html_paragraph_start(const token *t, const output_format *format, FILE *out, void *state) {
  html_state *s = static_cast<html_state *>(state);
  const char *text = t->text ? t->text : "";
  // An empty run leaves a pending item for the next paragraph.
  if (*text == '\0' && s->shared.item_pending) return;
  heading_decision d;
  decide_paragraph(&s->shared, t, text, &d);
  s->tag = element_for(d);
  std::string *b = &s->markup;
  b->clear();
  if (d.kind == HEADING_ITEM) b->append("<Li>");
  if (!s->shared.in_paragraph) {
    s->shared.in_paragraph = 1;
    b->push_back('<');
    b->append(s->tag);
    b->push_back('>');
  }
  if (!d.label.empty()) {
    translate_into(b, d.label.c_str(), html_char_map);
    b->push_back(' ');
  }
  translate_into(b, text, html_char_map);
  write_filled(b->c_str(), format->width, &s->filled, out);
}

void html_paragraph_end(const token *, const output_format *, FILE *out, void *state) {
  html_state *s = static_cast<html_state *>(state);
  s->shared.in_paragraph = 0;
  // Three plain writes: this runs once a paragraph, and formatting costs
  // more than the text it writes.
  std::fputs("</", out);
  std::fputs(s->tag, out);
  std::fputs(">\n\n", out);
}
