// The top of the token pipeline: routes paragraph runs through the list
// stage and delivers finished tokens, ending with the document end token.
// A table's rows and cells pass through the pipeline packed in its start
// token and come out of it here, behind that token.
#include "tokens/token_reader.h"

#include "tokens/field_paragraph.h"
#include "tokens/lists.h"
#include "tokens/word_lists.h"

namespace {

// The next token to route: one waiting to be routed again, else the next
// one from the field-paragraph filter; none when the input is exhausted.
token *next_to_route(token_reader *reader) {
  while (reader->requeue != nullptr) {
    if (token *t = reader->requeue->pop()) return t;
    reader->requeue->destroy(1);
    reader->requeue = nullptr;
  }
  return unwrap_field_paragraph(reader);
}

void route(token_reader *reader, token *t) {
  bool ends_lists = false;
  if (reader->marked && route_marked(reader, t, &ends_lists)) return;
  if ((t->type == TOK_DOCUMENT && t->end) || t->type == TOK_GROUP) {
    close_all_lists(reader);
    close_word_lists(reader);
    reader->out_queue.append(t);
  } else if (t->type == TOK_PARAGRAPH && !t->end && t->text != nullptr) {
    // The list stage takes the run over, or hands it back.
    if (token *plain = list_paragraph(reader, t, ends_lists)) reader->out_queue.append(plain);
  } else if (reader->lists != nullptr) {
    reader->lists->item_tokens->append(t);
  } else {
    reader->out_queue.append(t);
  }
}

// The next token of the table being unpacked; none when no table is, or
// when its last token has been delivered.
token *next_unpacked(token_reader *reader) {
  if (reader->unpacking == nullptr) return nullptr;
  if (token *t = reader->unpacking->next_token()) return t;
  delete reader->unpacking;
  reader->unpacking = nullptr;
  return nullptr;
}

}  // namespace

token *get_token(token_reader *reader) {
  for (;;) {
    if (token *t = next_unpacked(reader)) return t;
    if (token *t = reader->out_queue.pop()) {
      reader->unpacking = t->cells;
      t->cells = nullptr;
      return t;
    }
    token *t = next_to_route(reader);
    if (t != nullptr) {
      route(reader, t);
    } else if (reader->ended) {
      return nullptr;
    } else {
      reader->raw_queue.append(new_token(TOK_DOCUMENT, 1, "End of quillo output"));
      reader->ended = 1;
    }
  }
}
