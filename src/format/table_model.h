// The table model shared by the three output formats. A table reaches a
// back-end cell by cell and is printed whole when it ends, because column
// widths, decimal alignment and column alignment depend on every cell of a
// column. text_table, latex_table and html_table derive from table_model
// and add only their print_table; the handlers that collect cells are in
// text/table_handlers.h.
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

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/column_layout.h"

// One column of a table: the cell texts of every row.
struct cell_column {
  char **cells = nullptr;      // nrows texts, indexed by row; null: never set
  cell_column *next = nullptr;  // the following column, or none
};

// What a row printer needs for one column of one row.
struct cell_layout {
  column_format format;  // the column's summary
  const char *text;      // the text for this row; null only before row_copy
};

class table_model {
 public:
  // A table of ncols columns of nrows unset cells (a negative count counts
  // as 0). kind names the table class in messages ("text_table") and must
  // outlive the table. When memory for a column runs out, writes
  // "<kind>::constructor: malloc failure (fatal)\n" and ends the program
  // with status 2.
  table_model(int ncols, int nrows, const char *kind);
  table_model(const table_model &) = delete;
  table_model &operator=(const table_model &) = delete;
  // Releases every column and cell text.
  ~table_model();

  // Stores a copy of text (null counts as "") at column col, row row,
  // releasing a text stored there before. Outside the table, reports
  // "Invalid request to set ..." on stderr and stores nothing. When the
  // copy cannot be made the cell stays empty.
  void set_cell(int col, int row, const char *text);

  // Writes "[empty tabel ignored]\n" to out and returns 1 when the table
  // has no rows or no columns; otherwise writes nothing and returns 0.
  int print_if_empty(FILE *out) const;

  // The cell text at col, row, or null when never set. REQUIRES: both in range.
  const char *cell(int col, int row) const;

  const char *kind() const { return kind_; }

  const int ncols;             // number of columns
  const int nrows;             // number of rows
  cell_column *const columns;  // exactly ncols columns, first column first; owned

 private:
  // The column node number col; walks on from the last one asked for, so
  // that cells stored left to right cost constant time each.
  cell_column *column(int col) const;

  const char *kind_;
  mutable cell_column *last_column_;  // the node that column() found last
  mutable int last_index_;            // its index
};

// Scratch storage for printing a table, from the heap: the column_format of
// every column and one row of cell_layouts. When memory runs out, writes
// "<kind>::print_table alloca failute (fatal)\n" and ends the program with
// status 2.
class table_layout {
 public:
  // Computes every column's format with column_layout, the cell texts
  // measured as text in encoding. The table must outlive this object.
  table_layout(const table_model &table, output_encoding encoding);
  table_layout(const table_layout &) = delete;
  table_layout &operator=(const table_layout &) = delete;
  ~table_layout();

  // The format of column col, which print_table may change (narrowing).
  column_format &format(int col) { return formats_[col]; }
  // All ncols formats, first column first.
  column_format *formats() { return formats_; }

  // The layouts of row row: column j's format and its cell text (null when
  // never set). The array belongs to this object and is overwritten by the
  // next call.
  const cell_layout *row(int row);

 private:
  const table_model &table_;
  column_format *formats_;
  cell_layout *row_;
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
