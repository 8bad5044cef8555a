// The field-paragraph filter: a paragraph that holds fields and at most two
// characters of text loses its paragraph tokens and its text, so that a
// displayed equation reaches the back-ends as a bare field.
#pragma once

#include "tokens/token_reader.h"

// The next token after the filter, owned by the caller; none when the input
// is exhausted. At each paragraph's first run, when that run is typed text
// (opens_paragraph), the filter examines the tokens from it up to the
// paragraph's end token (stopping early after more than three characters of
// text, or at a token that is neither a run nor a field). When they hold at
// most two characters of text and at least one field, every TOK_PARAGRAPH
// token among them is released and the fields come out alone. A paragraph
// that begins with a field's result is never examined. Examined tokens wait
// in reader->window and are delivered as they are: nothing is examined or
// merged twice.
token *unwrap_field_paragraph(token_reader *reader);
