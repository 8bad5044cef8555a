// The bottom of the token pipeline: turns the pieces of the document's
// units into raw tokens (paragraph runs, field pairs, breaks) and builds
// table cells and rows into whole tables, which come out ahead of the
// paragraph run that follows them.
#pragma once

#include "tokens/token_reader.h"

// Turns the next piece of reader's input into raw tokens on
// reader->raw_queue, or into reader's pending table. false when the input is
// exhausted (a table still pending then is never emitted), true otherwise,
// also when the piece yielded no token.
bool tokenize_piece(token_reader *reader);

// The next raw token from reader's raw queue, owned by the caller,
// tokenizing more of the input while the queue is empty; none when the input
// is exhausted.
token *next_raw_token(token_reader *reader);
