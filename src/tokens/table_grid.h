// The grid of a table whose rows say where their cells begin and end (a
// Word document's table marks, see paragraph_mark.h): every cell boundary
// of every row is a column boundary of the grid, and a cell spans the grid
// columns between its own boundaries. Cells merged across become one cell;
// cells merged down a column become one cell that spans rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The merge letters of a cell, as bits.
enum : unsigned char {
  MERGE_FIRST = 1,       // "f": the first of cells merged across
  MERGE_NEXT = 2,        // "m": merged into the cell before
  MERGE_DOWN_TOP = 4,    // "V": the top of cells merged down the column
  MERGE_DOWN_NEXT = 8,   // "v": merged into the cell above
};

// What a row's mark says about its cells, and how many cells its text had.
struct row_shape {
  std::vector<int32_t> bounds;  // cell i from bounds[i] to bounds[i + 1]; empty: none given
  std::string merges;           // each cell's MERGE_ bits
  int cells = 0;                // the cells that the row's text had
  bool header = false;          // a header row
};

// Where a cell of the text goes in the grid.
struct cell_span {
  int gap = 0;            // empty grid columns before it, after the previous cell
  int columns = 1;        // grid columns it spans
  int rows = 1;           // rows it spans (a merge down the column)
  bool covered = false;   // merged into the cell above: its place is that cell's
  bool dropped = false;   // merged into the cell before: it has no place of its own
};

// What a row of the grid has after its cells.
struct row_fill {
  bool header = false;  // the row is a header row
  int rest = 0;         // the grid columns after its last cell, which one empty
                        // cell spans
};

// Reads the row part of a table mark ("r", "h", boundaries and merge
// letters, after the depth and the "c") into *shape; false when the
// contents hold none.
bool parse_row_shape(const std::string &contents, row_shape *shape);

// The places of the cells of rows, in order (each row's cells in turn), in
// *spans, and what each row has after its cells in *fills; returns the
// number of grid columns the table has. Every row's boundaries are counted
// from its own left edge, so that rows that Word centres or indents line up
// at their left; two boundaries closer than a few twips are one. A row
// without boundaries has its cells side by side from the first column; so
// have a row's cells beyond those its boundaries give.
// *widths gets the width of each grid column in twips (0 for a column that
// only cells beyond the boundaries reach).
int lay_out_grid(const std::vector<row_shape> &rows, std::vector<cell_span> *spans,
                 std::vector<row_fill> *fills, std::vector<int> *widths);
