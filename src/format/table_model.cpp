/*
 * Keeps a table's cell texts in one byte string, row by row, and turns them into per-row layouts
 * for printing. set_cell grows the storage at the last started row, closing earlier rows and
 * padding skipped columns with unset slots; only a slot already in that row is replaced in place.
 * visit_row is the walker that cell, table_layout's constructor and table_layout::row use to read
 * a row's slots and find where the next row begins. table_layout summarises each column once, then
 * hands out rows, and is fastest when rows are asked for in ascending order. row_copy gives a
 * printer its own array of layouts with non-null texts.
 */
#include "format/table_model.h"

#include <algorithm>
#include <cstring>

#include "util/out_of_memory.h"

namespace {

[[noreturn]] void fatal(const char *kind, const char *what) {
  std::fputs(kind, stderr);
  out_of_memory(what);
}

int at_least_zero(int n) { return n < 0 ? 0 : n; }

// The first byte of a cell slot, and the byte that ends a row.
const char slot_unset = 0;
const char slot_set = 1;
const char row_end = 2;

// Where the slot that begins at at in slots ends (after its NUL).
std::size_t slot_end(const std::string &slots, std::size_t at) {
  // Skips the flag byte, the text and its NUL: a slot "\1ab\0" starting at 0 ends at 0+1+2+1 = 4.
  return at + 1 + std::strlen(slots.c_str() + at + 1) + 1;
}

// Appends a slot: set with text, or never set when text is null.
void append_slot(std::string *slots, const char *text) {
  const std::size_t length = text == nullptr ? 0 : std::strlen(text);
  // Room for the whole slot at once, so that a long text is moved once.
  const std::size_t need = slots->size() + length + 2;
  // Grows at least to double the capacity, so repeated appends stay amortised linear.
  if (need > slots->capacity()) slots->reserve(std::max(need, 2 * slots->capacity()));
  slots->push_back(text == nullptr ? slot_unset : slot_set);
  slots->append(text == nullptr ? "" : text, length);
  slots->push_back('\0');
}

void report_invalid_cell(int col, int row, int ncols, int nrows, const char *text) {
  std::fprintf(stderr, "Invalid request to set %d,%d in %dx%d table (value %s)\n", col, row, ncols,
               nrows, text);
}

}  // namespace

bool cell_in_table(int col, int row, int ncols, int nrows, const char *text) {
  if (col >= 0 && col < ncols && row >= 0 && row < nrows) return true;
  report_invalid_cell(col, row, ncols, nrows, text);
  return false;
}

table_model::table_model(int ncols, int nrows, const char *kind)
    : ncols(at_least_zero(ncols)), nrows(at_least_zero(nrows)), kind_(kind) {}

template <class Visit>
std::size_t table_model::visit_row(std::size_t at, Visit visit) const {
  for (int col = 0; at < slots_.size(); ++col) {
    if (slots_[at] == row_end) return at + 1;
    visit(col, slots_[at] == slot_set ? slots_.c_str() + at + 1 : nullptr);
    at = slot_end(slots_, at);
  }
  return at;
}

void table_model::set_cell(int col, int row, const char *text) {
  if (text == nullptr) text = "";
  if (!cell_in_table(col, row, ncols, nrows, text)) return;
  // A row before the last one started is closed.
  if (row + 1 < rows_started_) {
    report_invalid_cell(col, row, ncols, nrows, text);
    return;
  }
  // Each skipped row is closed with no slots: with rows_started_ 1 and row 3, three row_end bytes
  // are pushed and rows_started_ becomes 4.
  for (; rows_started_ <= row; ++rows_started_) {
    if (rows_started_ > 0) slots_.push_back(row_end);
    open_row_ = slots_.size();
    open_slots_ = 0;
  }
  // The row is the last one started: its slots end the storage.
  if (col >= open_slots_) {
    // With open_slots_ 1 and col 3, columns 1 and 2 get unset slots, then column 3 holds the text,
    // so open_slots_ becomes 4.
    for (; open_slots_ < col; ++open_slots_) append_slot(&slots_, nullptr);
    append_slot(&slots_, text);
    ++open_slots_;
    return;
  }
  // col lies inside the open row, so the slot is found by stepping over col earlier slots and
  // rebuilt whole, which also shifts the bytes after it.
  std::size_t at = open_row_;
  for (int j = 0; j < col; ++j) at = slot_end(slots_, at);
  std::string slot;
  append_slot(&slot, text);
  slots_.replace(at, slot_end(slots_, at) - at, slot);
}

void table_model::set_columns(int col, int row, int columns) {
  if (col < 0 || col >= ncols || row < 0 || row >= nrows || columns < 2) return;
  spans_[{row, col}] = columns;
}

void table_model::set_widths(const char *text) {
  widths_.clear();
  for (char *end = nullptr;; text = end) {
    const long w = std::strtol(text, &end, 10);
    // strtol consumed nothing, so the list has ended.
    if (end == text) break;
    widths_.push_back(w < 0 ? 0 : static_cast<int>(w));
  }
  // Widths that do not match the columns say nothing.
  if (static_cast<int>(widths_.size()) != ncols) widths_.clear();
}

const char *table_model::cell(int col, int row) const {
  std::size_t at = 0;
  for (int r = 0; r < row; ++r) at = visit_row(at, [](int, const char *) {});
  const char *found = nullptr;
  visit_row(at, [&](int j, const char *text) {
    if (j == col) found = text;
  });
  return found;
}

int table_model::print_if_empty(FILE *out) const {
  if (ncols != 0 && nrows != 0) return 0;
  std::fputs("[empty tabel ignored]\n", out);
  return 1;
}

table_layout::table_layout(const table_model &table, output_encoding encoding)
    : table_(table), formats_(table.ncols), row_(table.ncols) {
  std::vector<column_summary> summaries(table.ncols, column_summary(encoding));
  std::size_t at = 0;
  for (int row = 0; row < table.nrows; ++row) {
    at = table.visit_row(at, [&](int col, const char *text) {
      if (text != nullptr) summaries[col].add(text);
    });
  }
  for (int j = 0; j < table.ncols; ++j) formats_[j] = summaries[j].format();
}

const cell_layout *table_layout::row(int row) {
  // An earlier row restarts the walk from the beginning of the storage.
  if (row < next_row_) {
    next_row_ = 0;
    next_at_ = 0;
  }
  for (; next_row_ < row; ++next_row_) next_at_ = table_.visit_row(next_at_, [](int, const char *) {});
  for (int j = 0; j < table_.ncols; ++j) row_[j] = {formats_[j], nullptr, 1};
  next_at_ = table_.visit_row(next_at_, [&](int col, const char *text) { row_[col].text = text; });
  // spans_ is ordered by row then column, so this visits exactly the spans of this row.
  for (auto at = table_.spans_.lower_bound({row, 0}); at != table_.spans_.end() && at->first.first == row;
       ++at)
    row_[at->first.second].columns = at->second;
  ++next_row_;
  return row_.data();
}

cell_layout *row_copy::allocate(const char *kind, int ncols) {
  auto *cells = static_cast<cell_layout *>(std::calloc(ncols + 1, sizeof(cell_layout)));
  if (cells == nullptr) fatal(kind, "::print_row: fatal alloca failure\n");
  return cells;
}

row_copy::~row_copy() { std::free(cells); }
