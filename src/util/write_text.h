// Writing assembled text to an output file in whole runs.
#pragma once

#include <cstdio>
#include <string>

// Writes text to out as it stands, in one call.
void write_text(const std::string &text, FILE *out);

// Fills text to width with a line feed wherever a line is broken and for
// each line feed of text (fill_into), and writes the result to out. scratch
// holds the filled text; it is emptied first, so one string can serve call
// after call without allocating again.
void write_filled(const std::string &text, int width, std::string *scratch, FILE *out);
