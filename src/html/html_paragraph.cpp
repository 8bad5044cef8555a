#include "html/html_paragraph.h"

#include <string>

#include "html/html_chars.h"
#include "html/html_state.h"
#include "util/write_text.h"

const char *const heading_tags[heading_levels] = {"H1", "H2", "H3", "H4", "H5", "H6"};

void html_paragraph_start(const token *t, const output_format *format, FILE *out, void *state) {
  html_state *s = static_cast<html_state *>(state);
  const char *text = t->text ? t->text : "";
  bool space = s->shared.spacing.space_before(text, s->shared.in_paragraph);
  // An empty run leaves a pending item for the next paragraph.
  if (*text == '\0' && s->shared.item_pending) return;
  heading_decision d;
  decide_paragraph(&s->shared, t, text, &d);
  std::string *b = &s->markup;
  b->clear();
  if (d.kind == HEADING_ITEM) b->append("<Li>");
  if (!s->shared.in_paragraph) {
    // The first run chooses the element; the heading number stays in the
    // text, and levels past the sixth are sixth.
    int rank = heading_rank(d);
    s->tag = rank == 0 ? "P" : heading_tags[(rank < heading_levels ? rank : heading_levels) - 1];
    s->shared.in_paragraph = 1;
    b->push_back('<');
    b->append(s->tag);
    b->push_back('>');
  }
  if (!d.label.empty()) {
    translate_into(b, d.label.c_str(), html_char_map);
    b->push_back(' ');
  }
  if (!s->link.empty()) {
    b->append("<A HREF=\"").append(s->link).append("\">");
    translate_into(b, text, html_char_map);
    b->append("</A>");
    s->link.clear();
  } else {
    translate_into(b, text, html_char_map);
  }
  if (space) std::fputc(' ', out);
  write_filled(*b, format->width, &s->filled, out);
}

void html_group_heading(const token *t, const output_format *, FILE *out, void *state) {
  std::string *b = &static_cast<html_state *>(state)->markup;
  const char *tag = heading_tags[group_heading_level];
  b->clear();
  b->push_back('<');
  b->append(tag);
  b->push_back('>');
  translate_into(b, t->text ? t->text : "", html_char_map);
  b->append("</");
  b->append(tag);
  b->append(">\n\n");
  write_text(*b, out);
}

void html_paragraph_end(const token *, const output_format *, FILE *out, void *state) {
  html_state *s = static_cast<html_state *>(state);
  close_element(s, out);
  s->link.clear();
}

void close_element(html_state *s, FILE *out) {
  if (!s->shared.in_paragraph) return;
  s->shared.in_paragraph = 0;
  // One plain write: this runs once a paragraph, and a write, let alone
  // formatting, costs more than the few bytes it writes.
  std::string closing = "</";
  closing += s->tag;
  closing += ">\n\n";
  write_text(closing, out);
}
