// The word filler: the one place where running text is broken into lines.
#pragma once

#include <string>
#include <string_view>

// Appends to *out text, written in the output encoding, broken into lines
// of at most width columns (as output_columns counts them). Words are
// separated by spaces, tabs and line feeds. Runs of spaces collapse to one
// and spaces at a line's start vanish; a tab moves the next word to the
// next multiple of 8 columns, counted from the line's start (offset counts
// on the first line), also at a line's start, and spaces next to a tab add
// nothing. White space at line ends vanishes. brk is written
// where a line is broken, nl in place of each line feed of text; offset is
// the number of columns already used on the first line. A line that holds
// nothing is never broken: a word longer than a line stands alone on its
// line and overruns it, and width 0 breaks between every two words.
// A NUL byte must follow text (as it follows a std::string's characters or
// a C string's).
void fill_into(std::string *out, std::string_view text, std::string_view brk,
               std::string_view nl, int width, int offset);
