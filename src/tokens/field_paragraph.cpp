#include "tokens/field_paragraph.h"

#include "tokens/read_token.h"
#include "util/utf8.h"

namespace {

bool is_paragraph_start(const token *t) { return t->type == TOK_PARAGRAPH && !t->end; }

// Fields let an examination go on; every other token that is not a
// paragraph token stops it and counts as text. So does a field whose result
// follows: the result is text, never dissolved.
bool lets_examination_go_on(const token *t) { return t->type == TOK_CODE && !(t->cols && !t->end); }

// The characters of a run's text, counted up to 4: the examination only
// asks whether the runs hold more than 2 or 3 characters in all, so a run
// of 4 or more stands for any longer one, and a long run is not counted
// through.
long run_length(const token *t) { return t->text == nullptr ? 0 : utf8_length(t->text, 4); }

void add_to_window(paragraph_window *w, token *x) {
  w->tokens.append(x);
  if (x->type == TOK_PARAGRAPH) {
    if (x->end) w->closed = 1;
    else w->length += run_length(x);
    return;
  }
  ++w->others;
  if (!lets_examination_go_on(x)) {
    w->length += 3;
    w->closed = 1;
  }
}

token *take_from_window(paragraph_window *w) {
  token *x = w->tokens.pop();
  if (x->type == TOK_PARAGRAPH) {
    if (!x->end) w->length -= run_length(x);
  } else {
    --w->others;
    if (!lets_examination_go_on(x)) w->length -= 3;
  }
  if (w->tokens.empty()) {
    w->length = 0;
    w->others = 0;
    w->closed = 0;
  }
  return x;
}

// Reads on until the examination from the window's first token stops. An
// examination from a later run sees no more text than one from an earlier
// run, so it stops at the same place or later: the window only grows, and
// no token is read twice.
void extend_window(token_reader *reader, paragraph_window *w) {
  while (!w->closed && w->length <= 3) {
    token *x = read_token(reader);
    if (x == nullptr) {
      w->closed = 1;
      return;
    }
    add_to_window(w, x);
  }
}

// Releases the paragraph tokens of the window; its fields stay, in order.
// When runs of the paragraph have gone out already, its end token stays
// too: the paragraph they began is still closed.
void dissolve_window(paragraph_window *w) {
  token_queue fields;
  while (token *x = w->tokens.pop()) {
    bool kept_end = x->type == TOK_PARAGRAPH && x->end && w->run_delivered;
    if (x->type == TOK_PARAGRAPH && !kept_end) release_token(x);
    else fields.append(x);
  }
  w->tokens.append_all(&fields);
  w->length = 0;
}

}  // namespace

token *unwrap_field_paragraph(token_reader *reader) {
  paragraph_window *w = &reader->window;
  if (w->tokens.empty()) {
    token *t = read_token(reader);
    if (t == nullptr || !is_paragraph_start(t)) {
      if (t != nullptr && t->type == TOK_PARAGRAPH) w->run_delivered = 0;
      return t;
    }
    add_to_window(w, t);
  }
  if (is_paragraph_start(w->tokens.front())) {
    extend_window(reader, w);
    if (w->length <= 2 && w->others >= 1) dissolve_window(w);
  }
  token *x = take_from_window(w);
  if (x->type == TOK_PARAGRAPH) w->run_delivered = !x->end;
  return x;
}
