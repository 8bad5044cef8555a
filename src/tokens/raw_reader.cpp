// Stand-in until the raw token reader lands: delivers the raw queue only.
#include "tokens/raw_reader.h"

token *next_raw_token(token_reader *reader) { return reader->raw_queue.pop(); }
