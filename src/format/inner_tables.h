// Tables nested in a cell, which stand in the text of the cell around them
// (see INNER_TABLE_BEGIN in tokens/token.h): read into rows of cell texts,
// or written out as lines of that cell for formats whose cells hold no
// tables.
#pragma once

#include <string>
#include <vector>

// A part of a cell's text: text of the cell itself, or a nested table.
struct cell_part {
  std::string text;                             // the cell's own text, when rows is empty
  std::vector<std::vector<std::string>> rows;   // a nested table's rows of cell texts
};

// Whether text holds a nested table.
bool has_inner_table(const char *text);

// Splits text, a cell's text, into its parts in order, in *parts (emptied
// first).
void split_cell_parts(const char *text, std::vector<cell_part> *parts);

// The text of a cell with each nested table as lines of it, in *out
// (emptied first): a line a row, its cells' texts parted by " | ", a cell's
// lines joined by spaces; a row of empty cells gives no line.
void flatten_inner_tables(const char *text, std::string *out);
