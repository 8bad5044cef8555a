// The bottom of the token pipeline: reads the document's character stream,
// collects units (paragraphs, cells, rows), cuts them into pieces at fields
// and breaks and turns the pieces into raw tokens.
#pragma once

#include "tokens/token_reader.h"

// The next raw token from reader's raw queue, tokenizing more of the input
// while the queue is empty; none when the input is exhausted.
token *next_raw_token(token_reader *reader);
