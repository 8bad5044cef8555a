#include "format/table_model.h"

#include <cstring>
#include <new>

#include "util/out_of_memory.h"

namespace {

[[noreturn]] void fatal(const char *kind, const char *what) {
  std::fputs(kind, stderr);
  out_of_memory(what);
}

// ncols column nodes with nrows null cells each.
cell_column *make_columns(int ncols, int nrows, const char *kind) {
  cell_column *first = nullptr;
  cell_column **link = &first;
  for (int j = 0; j < ncols; ++j) {
    cell_column *c = new (std::nothrow) cell_column;
    if (c != nullptr) c->cells = static_cast<char **>(std::calloc(nrows > 0 ? nrows : 1, sizeof(char *)));
    if (c == nullptr || c->cells == nullptr) fatal(kind, "::constructor: malloc failure (fatal)\n");
    *link = c;
    link = &c->next;
  }
  return first;
}

int at_least_zero(int n) { return n < 0 ? 0 : n; }

}  // namespace

table_model::table_model(int ncols, int nrows, const char *kind)
    : ncols(at_least_zero(ncols)),
      nrows(at_least_zero(nrows)),
      columns(make_columns(this->ncols, this->nrows, kind)),
      kind_(kind),
      last_column_(columns),
      last_index_(0) {}

table_model::~table_model() {
  cell_column *c = columns;
  while (c != nullptr) {
    for (int i = 0; i < nrows; ++i) std::free(c->cells[i]);
    std::free(c->cells);
    cell_column *next = c->next;
    delete c;
    c = next;
  }
}

cell_column *table_model::column(int col) const {
  if (col < last_index_) {
    last_column_ = columns;
    last_index_ = 0;
  }
  for (; last_index_ < col; ++last_index_) last_column_ = last_column_->next;
  return last_column_;
}

void table_model::set_cell(int col, int row, const char *text) {
  if (text == nullptr) text = "";
  if (col < 0 || col >= ncols || row < 0 || row >= nrows) {
    std::fprintf(stderr, "Invalid request to set %d,%d in %dx%d table (value %s)\n", col, row,
                 ncols, nrows, text);
    return;
  }
  char *&slot = column(col)->cells[row];
  std::free(slot);
  slot = strdup(text);
}

const char *table_model::cell(int col, int row) const { return column(col)->cells[row]; }

int table_model::print_if_empty(FILE *out) const {
  if (ncols != 0 && nrows != 0) return 0;
  std::fputs("[empty tabel ignored]\n", out);
  return 1;
}

table_layout::table_layout(const table_model &table, output_encoding encoding)
    : table_(table),
      formats_(static_cast<column_format *>(std::calloc(table.ncols + 1, sizeof(column_format)))),
      row_(static_cast<cell_layout *>(std::calloc(table.ncols + 1, sizeof(cell_layout)))) {
  if (formats_ == nullptr || row_ == nullptr) fatal(table.kind(), "::print_table alloca failute (fatal)\n");
  int j = 0;
  for (const cell_column *c = table.columns; c != nullptr; c = c->next, ++j) {
    formats_[j] = column_layout(table.nrows, c->cells, encoding);
  }
}

table_layout::~table_layout() {
  std::free(formats_);
  std::free(row_);
}

const cell_layout *table_layout::row(int row) {
  int j = 0;
  for (const cell_column *c = table_.columns; c != nullptr; c = c->next, ++j) {
    row_[j].format = formats_[j];
    row_[j].text = c->cells[row];
  }
  return row_;
}

cell_layout *row_copy::allocate(const char *kind, int ncols) {
  auto *cells = static_cast<cell_layout *>(std::calloc(ncols + 1, sizeof(cell_layout)));
  if (cells == nullptr) fatal(kind, "::print_row: fatal alloca failure\n");
  return cells;
}

row_copy::~row_copy() { std::free(cells); }
