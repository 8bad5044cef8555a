/*
 * Creates a token reader over a stream and releases what it still owns when destroyed.
 */
#include "tokens/token_reader.h"

token_reader::token_reader(std::istream &in, bool marks) : input(in), marked(marks) {}

token_reader::~token_reader() {
  release_token(lookahead);
  delete table;
  delete unpacking;
  // Frees each open list, top down, together with its queue of item tokens.
  while (lists != nullptr) {
    list_record *next = lists->next;
    delete lists->item_tokens;
    delete lists;
    lists = next;
  }
  delete requeue;
}
