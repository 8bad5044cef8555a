// The word filler: the one place where running text is broken into lines.
#pragma once

#include <string>

// Appends to *out text, written in the output encoding, broken into lines
// of at most width columns (as output_columns counts them). Words are
// separated by spaces and line feeds; runs of spaces collapse to one and
// spaces at line ends vanish. brk is written where a line is broken, nl in
// place of each line feed of text; offset is the number of columns already
// used on the first line. A word longer than a line stands alone on its line
// and overruns it; width 0 breaks before every word.
void fill_into(std::string *out, const char *text, const char *brk, const char *nl, int width,
               int offset);
