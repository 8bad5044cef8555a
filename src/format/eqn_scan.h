// Scanning of Word equation text shared by the LaTeX and HTML equation
// converters: character classes, argument boundaries and text runs.
//
// Equation text is a NUL-terminated instruction; a converter works on a
// range [start, end) inside it. Argument scanning looks as far as the NUL
// of the whole instruction; text runs stop at the end of the range.
#pragma once

#include <string>

// ASCII white space: space, tab, newline, vertical tab, form feed, return.
bool eqn_space(char c);
// ASCII letters A-Z and a-z.
bool eqn_letter(char c);
// ASCII digits 0-9.
bool eqn_digit(char c);

// The character that ends the argument beginning at p: a "," at depth 0
// or an unmatched ")" seen before any backslash, else the instruction's
// NUL. After a backslash parentheses and commas no longer count, so such
// an argument runs to the end of the instruction. Never reads past the NUL.
const char *arg_end(const char *p);

// True when the digit at p (p < end) starts a number word: its digits,
// an optional "." with digits, and white space are followed, before end,
// by a letter.
bool starts_number_word(const char *p, const char *end);

// Appends the text run (a number word when number_word) starting at p
// (p < end) to result as "\text{...} " and returns the position of the
// character that ended it. White space inside the run becomes one space
// before the next word character and is dropped at the end; "^" is
// written as caret and "_" as "\_".
const char *write_text_run(std::string *result, const char *p, const char *end, bool number_word,
                           const char *caret);

// Appends the character beyond ASCII that begins at p (p < end) to result
// in the output encoding and returns where the next character begins.
const char *write_other_char(std::string *result, const char *p, const char *end);
