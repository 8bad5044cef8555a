// LaTeX tables: a collected table written as a ruled tabular environment,
// with numbers lined up on their decimal points by invisible filler.
#pragma once

#include <cstdio>

#include "format/table_model.h"

class latex_table : public table_model {
 public:
  latex_table(int ncols, int nrows) : table_model(ncols, nrows, "latex_table") {}

  // Writes the table: "[empty tabel ignored]\n" for a table without rows or
  // columns, otherwise a tabular environment with a rule around it and
  // below the first row, in a paragraph of its own with space after it;
  // each row's text is filled to width. Columns that would overflow the
  // line become paragraph columns sharing its width; such a table, and one
  // of more rows than a page holds, is a longtable, which may go on over
  // pages.
  void print_table(int width, FILE *out) const;

  // Writes one row: cells holds ncols layouts (null text: empty cell); each
  // text is escaped as LaTeX text first.
  void print_row(int ncols, const cell_layout *cells, int width, FILE *out) const;
  // The same for a table whose columns are wrapped (paragraph columns) when
  // wrapped is set: a cell of several lines wraps them to its column.
  void print_row(int ncols, const cell_layout *cells, int width, bool wrapped, FILE *out) const;

  // Writes one row of escaped, non-null texts as "a & b \\\n", filled to
  // width. A number in a numeric column is preceded by \phantom filler so
  // that its decimal point lines up with the column's point; a sign is set
  // in math mode. A cell with an unknown alignment code is reported on
  // stderr and left out. A cell that spans columns is a left-aligned
  // \multicolumn over them, in place of the cells it covers.
  static void basic_print_row(int ncols, const cell_layout *cells, int width, FILE *out);
};
