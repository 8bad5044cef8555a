// Heading recognition shared by the LaTeX and HTML back-ends.
#pragma once

// The heading number read from the characters in [from, to) of a
// table-of-contents entry: a decimal number or a capital letter (A = 1)
// followed by white space; -1 otherwise, and when from is at or beyond to.
int entry_number(const char *from, const char *to);
