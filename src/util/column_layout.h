// The analyses on which table layout rests: the shape of a cell text read
// as a decimal number, and the layout summary of one table column.
#pragma once

#include "util/output_encoding.h"

// A text read as a decimal number.
struct number_shape {
  int lead;      // characters before the point (sign included); all when no point
  int frac;      // digits after the point
  int point;     // lead + 1; -1 when the text is not a number
  int has_sign;  // 1 when the text starts with '+' or '-'
};

// The shape of text as a number: an optional sign, then digits with at
// most one '.', at least one digit («-.5», «7.»). Other fields carry no
// meaning when point is -1.
number_shape number_layout(const char *text);

// Alignment codes.
enum { ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2 };

// The layout summary of one table column.
struct column_format {
  int width;     // columns
  int point;     // 1-based column where decimal points line up; -1: not numeric
  int has_sign;  // 1 when a numeric cell has a sign
  int align;     // ALIGN_LEFT, ALIGN_CENTRE or ALIGN_RIGHT
};

// The summary of the n cell texts of one column (a null text: never set),
// texts in encoding (8-bit: a column a byte; UTF-8: measured). A column is
// numeric when it holds more numbers than other texts; its width is the
// widest line of its texts in output columns or the width the numbers need
// when aligned on their points. The alignment comes from the spaces (and
// tabs) around the last cell that gives a hint; a 0x7F byte in a cell stops
// all hints from that cell on.
column_format column_layout(int n, const char *const *texts, output_encoding encoding);
