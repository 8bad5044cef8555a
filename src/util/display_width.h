// How many columns text takes on a terminal, from the character's own
// data rather than the C library's locale: East Asian wide and fullwidth
// characters take two columns, combining marks and other characters that
// print nothing take none, every other character one.
#pragma once

#include <cstddef>

// The columns the character c takes: 0, 1 or 2.
int char_columns(char32_t c);

// The columns of the n bytes of UTF-8 text at s.
long utf8_columns(const char *s, size_t n);

// The columns of the n bytes at s, text already written in the current
// output encoding: n for 8-bit output, one byte a column; utf8_columns for
// UTF-8 output.
long output_columns(const char *s, size_t n);
