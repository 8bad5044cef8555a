// Stand-in until the token pipeline lands: delivers the raw queue and the
// document end token.
#include "tokens/token_reader.h"

token *get_token(token_reader *reader) {
  if (token *t = reader->raw_queue.pop()) return t;
  if (reader->ended) return nullptr;
  reader->ended = 1;
  return new_token(TOK_DOCUMENT, 1, "End of quillo output");
}
