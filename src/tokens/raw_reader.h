// The bottom of the token pipeline: turns the pieces of the document's
// units into raw tokens (paragraph runs, field pairs, breaks) and builds
// table cells and rows into whole tables, which come out ahead of the
// paragraph run that follows them.
#pragma once

#include "tokens/token_reader.h"

// Turns the next piece of reader's input into raw tokens on
// reader->raw_queue, or into reader's pending table. false when the input is
// exhausted, true otherwise, also when the piece yielded no token; a table
// still pending when the input ends is emitted by one more call that
// returns true.
bool tokenize_piece(token_reader *reader);

// The next raw token from reader's raw queue, owned by the caller,
// tokenizing more of the input while the queue is empty; none when the input
// is exhausted.
token *next_raw_token(token_reader *reader);
