// Tables of the Markdown back-end: GitHub pipe tables. The header rows at
// the top of the table are the header line, each column's texts there as
// lines of its cell; without them the first row is; the delimiter row carries each column's alignment (numbers
// to the right, text as the spaces around it suggest); every
// cell's text is escaped, with "|" as "\|" and a line break as "<br>", so
// that each row stays one line.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "format/output_format.h"
#include "format/table_model.h"
#include "markdown/markdown_blocks.h"

class markdown_table : public table_model {
 public:
  markdown_table(int ncols, int nrows) : table_model(ncols, nrows, "markdown_table") {}

  // Writes the table as one block through writer. A table without rows or
  // columns is written as the paragraph "[empty tabel ignored]".
  void print(block_writer *writer, FILE *out) const;

  // Adds markup (a note reference) after the text of the cell at col, row;
  // false, adding nothing, outside the table.
  bool add_reference(int col, int row, const std::string &markup);

  // Says that row row is a header row; only the header rows at the top of
  // the table, one after another from the first, count.
  void set_header_row(int row) {
    if (row == header_rows_) ++header_rows_;
  }

 private:
  // Adds the header line, rows 0 to header_rows_ - 1 of layout, and the
  // delimiter row to writer.
  void add_header(table_layout &layout, block_writer *writer) const;

  std::map<std::pair<int, int>, std::string> references_;  // by column and row
  int header_rows_ = 0;  // the header rows at the top of the table
};
