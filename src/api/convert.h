// The conversion loop: pulls tokens from the token pipeline and dispatches
// each to the handler its format holds for the token's type and role.
#pragma once

#include <cstdio>
#include <istream>

#include "format/output_format.h"

// Converts one document read from in into out with the given (completed)
// format; stops at the first token after a write to out has failed (out's
// error flag is set). With group_headings, the input's group mark opens a
// group heading (TOK_GROUP); otherwise it is an ordinary control character.
// With marks, the text carries paragraph marks (a Word document read from
// its own structure), which alone make headings and list items. Closes neither the stream nor the output file.
void convert_stream(std::istream &in, FILE *out, const output_format &format,
                    bool group_headings = false, bool marks = false);
