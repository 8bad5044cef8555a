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

// The layout summary of one table column, gathered a cell text at a time in
// the column's order (cells never set are not added). Texts are in the
// encoding given (8-bit: a column a byte; UTF-8: measured). A column is
// numeric when it holds more numbers than other texts; its width is the
// widest line of its texts in output columns or the width the numbers need
// when aligned on their points. The alignment comes from the spaces (and
// tabs) around the last cell that gives a hint; a 0x7F byte in a cell stops
// all hints from that cell on.
class column_summary {
 public:
  explicit column_summary(output_encoding encoding) : encoding_(encoding) {}
  // Adds the text of the column's next cell.
  void add(const char *text);
  // The summary of the texts added so far.
  column_format format() const;

 private:
  output_encoding encoding_;  // the texts' encoding
  int numbers_ = 0;     // texts that read as numbers
  int others_ = 0;      // texts that do not
  int max_lead_ = 0;    // the most characters before a number's point
  int max_frac_ = 0;    // the most digits after it
  int longest_ = 0;     // the widest line
  int any_sign_ = 0;    // 1 when a number has a sign
  int align_ = ALIGN_LEFT;
  bool del_seen_ = false;
};
