// The table model shared by the plain text, LaTeX and Markdown formats. A
// table reaches a back-end cell by cell and is printed whole when it ends,
// because column widths, decimal alignment and column alignment depend on
// every cell of a column. text_table, latex_table and markdown_table derive
// from table_model and add only their printing; the handlers that collect
// cells are in format/table_handlers.h. The cells are kept compact, row by
// row in one buffer: a cell costs its text and two bytes, a row one more.
//
// Writing a printer for a format (see text/text_table.cpp for the plain
// text one):
//
//   class latex_table : public table_model {
//    public:
//     latex_table(int ncols, int nrows) : table_model(ncols, nrows, "latex_table") {}
//     void print_table(int width, FILE *out) const;
//   };
//
//   void latex_table::print_table(int width, FILE *out) const {
//     if (print_if_empty(out)) return;
//     table_layout layout(*this, ENCODING_UTF8);  // one column_format per column
//     ... layout.format(j).align ...
//     for (int row = 0; row < nrows; ++row) {
//       const cell_layout *cells = layout.row(row);  // texts may be null
//       row_copy copy(kind(), ncols, cells, [](const cell_layout &c, std::string *text) {
//         translate_into(text, c.text, latex_char_map);
//       });
//       basic_print_row(ncols, copy.cells, width, out);  // texts never null
//     }
//   }
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "util/column_layout.h"

// What a row printer needs for one column of one row.
struct cell_layout {
  column_format format;  // the column's summary
  const char *text;      // the text for this row; null only before row_copy
  int columns = 1;       // the columns that the cell spans (the cells it
                         // covers after it are empty)
};

// Reports on stderr, as "Invalid request to set <col>,<row> in
// <ncols>x<nrows> table (value <text>)", a cell outside a table of ncols
// columns and nrows rows, and returns false for it; true for a cell inside.
bool cell_in_table(int col, int row, int ncols, int nrows, const char *text);

class table_model {
 public:
  // A table of ncols columns of nrows unset cells (a negative count counts
  // as 0). kind names the table class in messages ("text_table") and must
  // outlive the table.
  table_model(int ncols, int nrows, const char *kind);
  table_model(const table_model &) = delete;
  table_model &operator=(const table_model &) = delete;

  // Stores a copy of text (null counts as "") at column col, row row,
  // replacing a text stored there before. Cells are stored row by row:
  // a cell outside the table, or in a row before the last row that has a
  // cell, is reported (cell_in_table's message) and not stored.
  void set_cell(int col, int row, const char *text);

  // Makes the cell at col, row span columns columns (2 or more; the cells
  // it covers after it stay empty). A cell outside the table is ignored.
  void set_columns(int col, int row, int columns);

  // Sets the columns' widths from text, the widths in twips that the
  // document gives them, parted by spaces; widths() is empty until then.
  void set_widths(const char *text);
  const std::vector<int> &widths() const { return widths_; }

  // Writes "[empty tabel ignored]\n" to out and returns 1 when the table
  // has no rows or no columns; otherwise writes nothing and returns 0.
  int print_if_empty(FILE *out) const;

  // The cell text at col, row, or null when never set. REQUIRES: both in
  // range. Takes time in proportion to the table's storage up to the cell.
  const char *cell(int col, int row) const;

  const char *kind() const { return kind_; }

  const int ncols;  // number of columns
  const int nrows;  // number of rows

 private:
  friend class table_layout;

  // Calls visit(col, text) for each cell slot of the row whose slots begin
  // at at in slots_, in column order (text null for a slot never set), and
  // returns where the next row's slots begin. A row's slots end at its last
  // cell set; the columns after it were never set. A row not started has
  // no slots: its slots begin at the end of the storage.
  template <class Visit>
  std::size_t visit_row(std::size_t at, Visit visit) const;

  const char *kind_;
  // The cell slots of every row started, row by row: a byte (1: set, 0:
  // never set), the cell's text and a NUL; a byte 2 ends each row but the
  // last one started, whose slots end the storage.
  std::string slots_;
  int rows_started_ = 0;       // rows up to the last one that has a cell
  std::size_t open_row_ = 0;   // where the slots of the last row started begin
  int open_slots_ = 0;         // how many slots it has
  // The cells that span columns, by row and column: how many they span.
  std::map<std::pair<int, int>, int> spans_;
  std::vector<int> widths_;  // the document's column widths in twips; may be empty
};

// Scratch storage for printing a table: the column_format of every column
// and one row of cell_layouts.
class table_layout {
 public:
  // Computes every column's format with column_summary, the cell texts
  // measured as text in encoding. The table must outlive this object.
  table_layout(const table_model &table, output_encoding encoding);
  table_layout(const table_layout &) = delete;
  table_layout &operator=(const table_layout &) = delete;

  // The format of column col, which print_table may change (narrowing).
  column_format &format(int col) { return formats_[col]; }
  // All ncols formats, first column first.
  column_format *formats() { return formats_.data(); }

  // The layouts of row row: column j's format and its cell text (null when
  // never set). The array belongs to this object and is overwritten by the
  // next call. Rows asked for in order take time in proportion to their
  // own storage.
  const cell_layout *row(int row);

 private:
  const table_model &table_;
  std::vector<column_format> formats_;
  std::vector<cell_layout> row_;
  int next_row_ = 0;          // the row after the one asked for last
  std::size_t next_at_ = 0;   // where its slots begin
};

// A working copy of one row's layouts for a format's basic_print_row: each
// present text replaced by the text made from it, each null text by "".
class row_copy {
 public:
  // make(const cell_layout &, std::string *) receives a layout with a
  // non-null text and appends the text to print to the (empty) string.
  // When memory for the layouts runs out, writes "<kind>::print_row: fatal
  // alloca failure\n" and ends the program with status 2.
  template <class Make>
  row_copy(const char *kind, int ncols, const cell_layout *source, Make make)
      : texts_(ncols > 0 ? ncols : 0), cells(allocate(kind, ncols)) {
    for (int j = 0; j < ncols; ++j) {
      cells[j].format = source[j].format;
      cells[j].columns = source[j].columns;
      if (source[j].text != nullptr) make(source[j], &texts_[j]);
      cells[j].text = texts_[j].c_str();
    }
  }
  row_copy(const row_copy &) = delete;
  row_copy &operator=(const row_copy &) = delete;
  ~row_copy();

 private:
  static cell_layout *allocate(const char *kind, int ncols);

  std::vector<std::string> texts_;  // the cells' texts, by column

 public:
  cell_layout *const cells;  // ncols layouts, texts never null; owned
};
