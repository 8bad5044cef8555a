// Plain-text tables: columns narrowed to the line width, each cell wrapped
// inside its column, rows written line by line with numbers lined up on
// their decimal points.
#pragma once

#include <cstdio>
#include <vector>

#include "format/table_model.h"

class text_table : public table_model {
 public:
  text_table(int ncols, int nrows) : table_model(ncols, nrows, "text_table") {}

  // Writes the table for a line of width characters: "[empty tabel
  // ignored]\n" for a table without rows or columns, otherwise every row,
  // each column followed by one space. Width 0 (no wrapping) lays the
  // columns out at their natural widths, each as wide as its longest line.
  void print_table(int width, FILE *out) const;

  // Writes one row: cells holds ncols layouts (null text: empty cell); each
  // text is wrapped to its column's width first.
  static void print_row(int ncols, const cell_layout *cells, FILE *out);
};

// Narrows the ncols formats until their widths and one separator per
// column fit in width characters, one character at a time from the widest
// column (the leftmost among equals). When every column is down to 0 and
// the table is still too wide, writes "Can not shrink overwidth table\n"
// to stderr and leaves the widths at 0.
void narrow_columns(int ncols, column_format *formats, int width);

// The same for columns that the document gives widths, shares (one for
// each column, any unit): each column gets its share of the line, in
// proportion, and a column that needs less keeps its own width and leaves
// the rest to the others. Without a positive share for every column, or
// when the line has less than a character for each, narrows as
// narrow_columns does.
void narrow_in_proportion(int ncols, column_format *formats, const std::vector<int> &shares,
                          int width);

// Writes the lines of one row: cells holds ncols layouts whose texts are
// never null and may hold line feeds; each column's segment is padded to
// its width by its alignment (numbers line up at the column's point) and
// followed by separator. A row whose texts are all empty writes nothing.
void basic_print_row(int ncols, const cell_layout *cells, char separator, FILE *out);
