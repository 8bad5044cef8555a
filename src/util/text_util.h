// Text operations that every back-end shares: the word filler, character
// substitution, case-insensitive comparison, heading numbers and the
// analyses on which table layout rests. None writes to a stream; those that
// produce text return a new tblock that the caller owns.
#pragma once

#include "util/tblock.h"

// 0 when a and b are equal once ASCII A-Z are folded to lower case.
int cmp_nocase(const char *a, const char *b);
// 0 when the first n characters of a and b agree under the same folding.
int cmp_nocase_n(const char *a, const char *b, int n);

// Breaks text into lines of at most width characters: brk is written where
// a line is broken, nl in place of each line feed of text; offset is the
// number of characters already used on the first line. Caller owns result.
tblock *fill_text(const char *text, const char *brk, const char *nl, int width, int offset);

// One entry of a substitution table; tables are sorted by strictly
// ascending code. A null replacement copies the character unchanged.
struct char_subst {
  unsigned char code;
  const char *replacement;
};

// text with every character that has an entry (with a non-null replacement)
// in table replaced by that replacement. Caller owns the result.
tblock *translate_chars(const char *text, const char_subst *table, int count);

// Heading counters: the level the first component of a number stands for,
// and one counter per level 0..3 (-1: not numbered yet).
struct section_counters {
  int level;
  int counters[4];
};

// The heading level (0..3) of the number at the start of text, or -1.
// Updates the counters; when end is given and the result is not -1, *end
// receives the position just after the number (and its trailing '.').
int parse_section_number(const char *text, section_counters *record, const char **end);

// A text read as a decimal number.
struct number_shape {
  int lead;      // characters before the point (sign included); all when no point
  int frac;      // digits after the point
  int point;     // lead + 1; -1 when the text is not a number
  int has_sign;  // 1 when the text starts with '+' or '-'
};

number_shape number_layout(const char *text);

// Alignment codes.
enum { ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2 };

// The layout summary of one table column.
struct column_format {
  int width;     // characters
  int point;     // 1-based column where decimal points line up; -1: not numeric
  int has_sign;  // 1 when a numeric cell has a sign
  int align;     // ALIGN_LEFT, ALIGN_CENTRE or ALIGN_RIGHT
};

// The summary of the n cell texts of one column (a null text: never set).
column_format column_layout(int n, const char *const *texts);
