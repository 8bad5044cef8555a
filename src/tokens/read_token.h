// Equation merging: moves arithmetic written as ordinary text next to an
// equation field into the field's instruction, and joins equation fields
// that follow each other directly, so that one equation reaches the
// back-ends as one instruction.
#pragma once

#include "tokens/token_reader.h"

// A TOK_PARAGRAPH start token with a text.
bool is_paragraph_run(const token *t);
// A TOK_CODE start token whose text begins with "eq " (lower case).
bool is_eq_field(const token *t);

// The next assembled token, owned by the caller; none when the input is
// exhausted. Takes the token held in reader->lookahead first, then raw
// tokens from next_raw_token. A paragraph run directly before an equation
// field gives the field the arithmetic at its end (the run keeps the rest,
// possibly empty, and the field then waits in lookahead); an equation field
// takes the arithmetic at the beginning of the run after it (a run that is
// all arithmetic is released) and absorbs an equation field that follows it
// directly. Ends the program when memory runs out.
token *read_token(token_reader *reader);
