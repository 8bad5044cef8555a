// HTML tables: a bordered TABLE element with one TR per row and one TD per
// cell, each cell written as its escaped text. Nothing in the HTML depends
// on the other rows, so each row is written as soon as it ends and only
// the open row's cells are kept.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class html_table {
 public:
  // A table of ncols columns and nrows rows (a negative count counts as 0).
  html_table(int ncols, int nrows);
  html_table(const html_table &) = delete;
  html_table &operator=(const html_table &) = delete;

  // Stores a copy of text (null counts as "") at column col of the open
  // row, row, replacing a text stored there before. A cell outside the
  // table is reported (see cell_in_table) and not stored.
  void set_cell(int col, int row, const char *text);

  // Ends row row: writes it, filled to width (the table's start tag before
  // the first row), when it is the next row of the table, and forgets its
  // cells.
  void end_row(int row, int width, FILE *out);

  // Ends the table: writes the rows not written yet, the first of them with
  // the cells of the open row and the others empty, and the end tag;
  // "[empty tabel ignored]\n" for a table without rows or columns.
  void print_table(int width, FILE *out);

  // Writes one row of ncols texts that are already escaped: "<TR>", a
  // "<TD>" ... " </TD> " per cell, filled to width, with "</TR>" before the
  // final line feed.
  static void basic_print_row(int ncols, const std::string *texts, int width, FILE *out);

 private:
  // Writes the open row (the start tag first, before the first row) and
  // empties its cells.
  void write_row(int width, FILE *out);

  const int ncols_;
  const int nrows_;
  std::vector<std::string> cells_;  // the open row's texts, escaped, by column
  int written_ = 0;                 // rows written so far
};
