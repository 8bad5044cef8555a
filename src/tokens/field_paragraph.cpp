#include "tokens/field_paragraph.h"

#include "tokens/read_token.h"
#include "util/utf8.h"

namespace {

// An examination begins at a paragraph's first run when that run is typed
// text: a field's result is text of its paragraph, and a later run is no
// paragraph of its own.
bool begins_examination(const token *t) {
  return t->type == TOK_PARAGRAPH && !t->end && opens_paragraph(t);
}

// Fields let an examination go on; every other token that is not a
// paragraph token stops it and counts as text. So does a field whose result
// follows: the result is text, never dissolved.
bool lets_examination_go_on(const token *t) { return t->type == TOK_CODE && !(t->cols && !t->end); }

// The characters of a run's text, counted up to 4: the examination only
// asks whether the runs hold more than 2 or 3 characters in all, so a run
// of 4 or more stands for any longer one, and a long run is not counted
// through.
long run_length(const token *t) { return t->text == nullptr ? 0 : utf8_length(t->text, 4); }

// What an examination has seen so far.
struct examination {
  long length = 0;      // characters of the runs, up to 4 a run
  long others = 0;      // tokens that are not paragraph tokens
  bool closed = false;  // it has come to a paragraph end or a token that is no run or field
};

void count(examination *e, const token *x) {
  if (x->type == TOK_PARAGRAPH) {
    if (x->end) e->closed = true;
    else e->length += run_length(x);
    return;
  }
  ++e->others;
  if (!lets_examination_go_on(x)) {
    e->length += 3;
    e->closed = true;
  }
}

// Releases the paragraph tokens of the window; its fields stay, in order.
void dissolve(token_queue *window) {
  token_queue fields;
  while (token *x = window->pop()) {
    if (x->type == TOK_PARAGRAPH) release_token(x);
    else fields.append(x);
  }
  window->append_all(&fields);
}

// Puts t, which begins an examination, and the tokens after it into the
// window until the examination stops (after more than three characters, or
// where it closes, or at the end of the input), and dissolves what the
// window holds when that is a paragraph of fields and at most two
// characters. The window holds at most one paragraph, so no token is
// examined twice.
void examine(token_reader *reader, token *t) {
  token_queue *window = &reader->window;
  examination e;
  for (token *x = t; x != nullptr; x = read_token(reader)) {
    window->append(x);
    count(&e, x);
    if (e.closed || e.length > 3) break;
  }
  if (e.length <= 2 && e.others >= 1) dissolve(window);
}

}  // namespace

token *unwrap_field_paragraph(token_reader *reader) {
  token_queue *window = &reader->window;
  while (window->empty()) {
    token *t = read_token(reader);
    if (t == nullptr || !begins_examination(t)) return t;
    examine(reader, t);
  }
  return window->pop();
}
