// HTML tables: a bordered TABLE element with one TR per row and one TD per
// cell (TH in a header row), each cell written as its escaped text (a table
// nested in it as a table element of its own), a merged cell with its
// COLSPAN and ROWSPAN and the places it covers left out. Nothing in the HTML depends
// on the other rows, so each row is written as soon as it ends and only
// the open row's cells are kept.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tokens/token.h"

// What a cell of the open row spans: 0 or 1 one column or row; a place
// that a merged cell covers is left out.
struct html_span {
  int cols = 0;
  int rows = 0;
  bool covered = false;
};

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

  // Gives the cell at column col of the open row, row, the span that its
  // start token t says.
  void set_span(int col, int row, const token *t);

  // Makes the open row a header row, or not.
  void set_header(bool header) { header_ = header; }

  // Ends row row: writes it, filled to width (the table's start tag before
  // the first row), when it is the next row of the table, and forgets its
  // cells.
  void end_row(int row, int width, FILE *out);

  // Ends the table: writes the rows not written yet, the first of them with
  // the cells of the open row and the others empty, and the end tag;
  // "[empty tabel ignored]\n" for a table without rows or columns.
  void print_table(int width, FILE *out);

  // Writes one row of ncols texts that are already escaped: "<TR>", a
  // "<TD>" ... " </TD> " per cell ("<TH>" ... " </TH> " when header), with
  // the cell's COLSPAN and ROWSPAN from spans, filled to width, with
  // "</TR>" before the final line feed.
  static void basic_print_row(int ncols, const std::string *texts, const html_span *spans,
                              bool header, int width, FILE *out);

 private:
  // Writes the open row (the start tag first, before the first row) and
  // empties its cells.
  void write_row(int width, FILE *out);

  const int ncols_;
  const int nrows_;
  std::vector<std::string> cells_;  // the open row's texts, escaped, by column
  std::vector<html_span> spans_;    // the open row's spans, by column
  bool header_ = false;             // the open row is a header row
  int written_ = 0;                 // rows written so far
};
