/*
 * Builds an HTML table one row at a time. set_cell escapes a cell's text into the open row's slot,
 * turning any nested table into a table element. set_span records the cell's merging, and end_row
 * writes the row through write_row when it is the next one due. print_table writes the rows still
 * due and the end tag. written_ decides both which row end_row accepts and when the start tag goes
 * out. Cells and spans are emptied after every row.
 */
#include "html/html_table.h"

#include <string>

#include "format/inner_tables.h"
#include "format/table_model.h"
#include "html/html_chars.h"
#include "util/fill.h"

namespace {

int at_least_zero(int n) { return n < 0 ? 0 : n; }

// Appends a table nested in a cell, of rows of cell texts, as a table
// element of its own.
void append_inner_table(const std::vector<std::vector<std::string>> &rows, std::string *out) {
  out->append("<TABLE BORDER=1>\n");
  for (const auto &row : rows) {
    out->append("<TR>");
    for (const std::string &cell : row) {
      out->append("<TD>");
      translate_into(out, cell.c_str(), html_char_map);
      out->append(" </TD> ");
    }
    out->append("</TR>\n");
  }
  out->append("</TABLE>\n");
}

}  // namespace

// The counts are clamped before the vectors are sized; ncols_ is declared before cells_ and
// spans_, so they get the clamped value.
html_table::html_table(int ncols, int nrows)
    : ncols_(at_least_zero(ncols)), nrows_(at_least_zero(nrows)), cells_(ncols_), spans_(ncols_) {}

void html_table::set_cell(int col, int row, const char *text) {
  if (text == nullptr) text = "";
  if (!cell_in_table(col, row, ncols_, nrows_, text)) return;
  // Emptied first, so the new text replaces the old one instead of adding to it.
  cells_[col].clear();
  if (!has_inner_table(text)) {
    translate_into(&cells_[col], text, html_char_map);
    return;
  }
  std::vector<cell_part> parts;
  split_cell_parts(text, &parts);
  // Parts keep their order: a part with rows becomes an inner table element, and any other part is
  // escaped text.
  for (const cell_part &part : parts) {
    if (part.rows.empty()) translate_into(&cells_[col], part.text.c_str(), html_char_map);
    else append_inner_table(part.rows, &cells_[col]);
  }
}

void html_table::set_span(int col, int row, const token *t) {
  if (col < 0 || col >= ncols_ || row < 0 || row >= nrows_) return;
  spans_[col] = {cell_columns(t), cell_rows(t), cell_covered(t)};
}

void html_table::end_row(int row, int width, FILE *out) {
  // Only the row equal to written_ is written. A row already written (row below written_) is not
  // written again, because write_row advances written_.
  if (row == written_ && row < nrows_ && ncols_ > 0) write_row(width, out);
  // The cells are emptied even when nothing was written, and the header flag is reset for the next
  // row.
  for (std::string &cell : cells_) cell.clear();
  for (html_span &span : spans_) span = html_span();
  header_ = false;
}

void html_table::print_table(int width, FILE *out) {
  if (ncols_ == 0 || nrows_ == 0) {
    std::fputs("[empty tabel ignored]\n", out);
    return;
  }
  while (written_ < nrows_) write_row(width, out);
  std::fputs("</TABLE>\n", out);
}

void html_table::write_row(int width, FILE *out) {
  if (written_ == 0) std::fputs("<TABLE BORDER=1>\n", out);
  basic_print_row(ncols_, cells_.data(), spans_.data(), header_, width, out);
  for (std::string &cell : cells_) cell.clear();
  for (html_span &span : spans_) span = html_span();
  ++written_;
}

void html_table::basic_print_row(int ncols, const std::string *texts, const html_span *spans,
                                 bool header, int width, FILE *out) {
  std::string row = "<TR>";
  const char *tag = header ? "TH" : "TD";
  for (int j = 0; j < ncols; ++j) {
    // A covered place writes no element at all. A span of 0 or 1 adds no attribute.
    if (spans[j].covered) continue;
    row.append("<").append(tag);
    if (spans[j].cols > 1) row.append(" COLSPAN=").append(std::to_string(spans[j].cols));
    if (spans[j].rows > 1) row.append(" ROWSPAN=").append(std::to_string(spans[j].rows));
    row.append(">");
    row.append(texts[j]);
    row.append(" </").append(tag).append("> ");
  }
  row.append(" \n");
  std::string filled;
  fill_into(&filled, row.c_str(), "\n", "\n", width, 0);
  // The filled row ends with the line feed that ended the row text.
  std::size_t body = !filled.empty() && filled.back() == '\n' ? filled.size() - 1 : filled.size();
  std::fwrite(filled.data(), 1, body, out);
  std::fputs("</TR>", out);
  std::fwrite(filled.data() + body, 1, filled.size() - body, out);
}
