// The table properties of a row that matter for its layout: where its
// cells begin and end, which of them are merged with their neighbours, and
// whether the row is a header row. Word keeps them as table sprms in the
// properties of the paragraph that ends the row.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The merge flags of a cell.
enum : uint16_t {
  CELL_FIRST_MERGED = 0x0001,  // first of a run of cells merged across
  CELL_MERGED = 0x0002,        // merged into the cell before it
  CELL_VERT_MERGE = 0x0020,    // part of a merge down the column
  CELL_VERT_RESTART = 0x0040,  // the top cell of a merge down the column
};

struct table_row_props {
  // The cell boundaries in twips: cell i runs from bounds[i] to
  // bounds[i + 1]; empty when the row gives no cells.
  std::vector<int32_t> bounds;
  std::vector<uint16_t> flags;  // each cell's merge flags (CELL_...), one a cell
  int32_t gap_half = 0;         // half the space between the texts of two cells
  bool header = false;          // the row repeats on each page as the table's header
};

// Applies the table sprms of grpprl (Word 97 sprms when word97, else Word
// 6/95 ones) to *row: the cell definition, the row's left edge and the gap
// between cells, the header flag. Other sprms are skipped. A cell count
// above 63 is cut to 63; cells beyond the definition's cell records have no
// merge flags.
void apply_table_sprms(std::span<const unsigned char> grpprl, bool word97, table_row_props *row);
