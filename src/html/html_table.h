// HTML tables: a bordered TABLE element with one TR per row and one TD per
// cell. Column layouts are computed as for every format but change nothing
// in the HTML; cells are written as their escaped text.
#pragma once

#include <cstdio>

#include "format/table_model.h"

class html_table : public table_model {
 public:
  html_table(int ncols, int nrows) : table_model(ncols, nrows, "html_table") {}

  // Writes the table, each row filled to width: "[empty tabel ignored]\n"
  // for a table without rows or columns. An alignment code that is not
  // known is reported on stderr.
  void print_table(int width, FILE *out) const;

  // Writes one row: cells holds ncols layouts (null text: never set), whose
  // texts are escaped first.
  static void print_row(int ncols, const cell_layout *cells, int width, FILE *out);

  // Writes one row from ncols layouts whose texts are never null and
  // already escaped: "<TR>", a "<TD>" ... " </TD> " per cell, filled to
  // width, with "</TR>" before the final line feed. A cell whose column has
  // an unknown alignment is reported on stderr and left empty.
  static void basic_print_row(int ncols, const cell_layout *cells, int width, FILE *out);
};
