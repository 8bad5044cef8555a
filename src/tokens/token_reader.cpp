#include "tokens/token_reader.h"

#include "tokens/read_code.h"

// The push-back belongs to the stream being read: a new conversion must not
// see a character left over from the previous one.
token_reader::token_reader(std::istream &in) : input(&in) { clear_pushback(); }

token_reader::~token_reader() {
  release_token(lookahead);
  delete table;
  while (lists != nullptr) {
    list_record *next = lists->next;
    delete lists->item_tokens;
    delete lists;
    lists = next;
  }
  delete requeue;
}
