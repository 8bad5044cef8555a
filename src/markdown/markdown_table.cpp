#include "markdown/markdown_table.h"

#include <string>
#include <vector>

#include "markdown/markdown_chars.h"

namespace {

// The delimiter row's cell for each alignment code (ALIGN_LEFT, ALIGN_CENTRE,
// ALIGN_RIGHT).
const char *const delimiter_cells[3] = {" --- |", " :---: |", " ---: |"};

// The delimiter cell for a column: numbers to the right (a pipe table
// cannot line them up on their points), other text as the spaces around it
// suggest.
int alignment(const column_format &format) {
  if (format.point >= 0) return ALIGN_RIGHT;
  return format.align >= ALIGN_LEFT && format.align <= ALIGN_RIGHT ? format.align : ALIGN_LEFT;
}

// Storage for one cell's text, reused from cell to cell.
struct cell_scratch {
  std::string escaped;  // the text escaped
  std::string line;     // and on one line
};

// Appends the cell's text to row as one cell: escaped, on one line,
// without spaces at its ends, followed by the cell's references.
void add_cell(std::string *row, const char *text, const std::string &references,
              cell_scratch *scratch) {
  scratch->escaped.clear();
  translate_into(&scratch->escaped, text == nullptr ? "" : text, markdown_char_map);
  scratch->line.clear();
  rewrite_into(&scratch->line, scratch->escaped.c_str(), markdown_cell_map);
  append_bracketed(&scratch->line, references);
  std::size_t first = scratch->line.find_first_not_of(' ');
  row->push_back(' ');
  if (first != std::string::npos) {
    std::size_t last = scratch->line.find_last_not_of(' ');
    row->append(scratch->line, first, last - first + 1);
    row->push_back(' ');
  }
  row->push_back('|');
}

}  // namespace

void markdown_table::print(block_writer *writer, FILE *out) const {
  writer->begin();
  if (ncols == 0 || nrows == 0) {
    const char message[] = "\\[empty tabel ignored\\]";
    writer->add_line(message, sizeof message - 1);
    writer->end(out);
    return;
  }
  table_layout layout(*this, ENCODING_UTF8);
  add_header(layout, writer);
  std::string row;
  cell_scratch scratch;
  const std::string none;
  for (int r = header_rows_ > 1 && header_rows_ <= nrows ? header_rows_ : 1; r < nrows; ++r) {
    const cell_layout *cells = layout.row(r);
    row.assign("|");
    for (int c = 0; c < ncols; ++c) {
      auto found = references_.find({c, r});
      add_cell(&row, cells[c].text, found == references_.end() ? none : found->second, &scratch);
    }
    writer->add_line(row.data(), row.size());
    writer->flush(out);
  }
  writer->end(out);
}

void markdown_table::add_header(table_layout &layout, block_writer *writer) const {
  const int rows = header_rows_ > 1 && header_rows_ <= nrows ? header_rows_ : 1;
  std::vector<std::string> texts(ncols), references(ncols);
  for (int r = 0; r < rows; ++r) {
    const cell_layout *cells = layout.row(r);
    for (int c = 0; c < ncols; ++c) {
      const char *part = cells[c].text;
      if (part != nullptr && *part != '\0') texts[c].append(texts[c].empty() ? "" : "\n").append(part);
      auto found = references_.find({c, r});
      if (found != references_.end()) references[c] += found->second;
    }
  }
  std::string row = "|";
  cell_scratch scratch;
  for (int c = 0; c < ncols; ++c) add_cell(&row, texts[c].c_str(), references[c], &scratch);
  writer->add_line(row.data(), row.size());
  row.resize(1);  // "|"
  for (int c = 0; c < ncols; ++c) row.append(delimiter_cells[alignment(layout.format(c))]);
  writer->add_line(row.data(), row.size());
}

bool markdown_table::add_reference(int col, int row, const std::string &markup) {
  if (col < 0 || col >= ncols || row < 0 || row >= nrows) return false;
  references_[{col, row}] += markup;
  return true;
}
