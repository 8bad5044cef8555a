// Tables of the Markdown back-end: GitHub pipe tables. The first row is the
// header row; the delimiter row carries each column's alignment (numbers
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

 private:
  std::map<std::pair<int, int>, std::string> references_;  // by column and row
};
