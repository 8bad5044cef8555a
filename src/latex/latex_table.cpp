#include "latex/latex_table.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "format/inner_tables.h"
#include "format/latex_chars.h"
#include "util/fill.h"

namespace {

void add_zeros(std::string *b, int n) { b->append(n, '0'); }

// The tabular column letter for an alignment code.
char align_letter(int align) {
  switch (align) {
    case ALIGN_LEFT: return 'l';
    case ALIGN_CENTRE: return 'c';
    case ALIGN_RIGHT: return 'r';
    default:
      std::fprintf(stderr, "Alignment %d unsupported\n", align);
      return 'l';
  }
}

// Appends the filler that puts the number text (of shape n) on the point
// of its column, then the number; a sign goes into math mode.
void add_number(std::string *b, const column_format &column, const number_shape &n,
                const char *text) {
  int pad = column.point - n.point;
  if (pad < 0) pad = 0;
  if (n.has_sign) {
    b->append("\\phantom{");
    add_zeros(b, pad + 1);
    b->append("}$");
    b->push_back(text[0]);
    b->push_back('$');
    ++text;
  } else if (column.has_sign) {
    b->append("\\phantom{$-$");
    add_zeros(b, pad);
    b->append("}");
  } else if (pad > 0) {
    b->append("\\phantom{");
    add_zeros(b, pad);
    b->append("}");
  }
  b->append(text);
}

// Appends one cell of a row.
void add_cell(std::string *b, const cell_layout &cell) {
  if (cell.format.align < ALIGN_LEFT || cell.format.align > ALIGN_RIGHT) {
    std::fputs("basic_print_row: Invalid alignment\n", stderr);
    return;
  }
  if (cell.format.point >= 0) {
    number_shape n = number_layout(cell.text);
    if (n.point != -1) {
      add_number(b, cell.format, n, cell.text);
      return;
    }
  }
  b->append(argument_guard(cell.text));  // the row before ends with "\\"
  b->append(cell.text);
}

const char *stack_begin(bool wrapped) {
  return wrapped ? "\\begin{tabular}[t]{@{}p{\\linewidth}@{}}" : "\\begin{tabular}[t]{@{}l@{}}";
}

// Appends text, a cell's lines, as LaTeX; stacked in a one-column tabular
// when stacked is set (see add_cell_markup).
void add_cell_lines(const char *text, bool wrapped, bool stacked, std::string *out) {
  if (stacked) out->append(stack_begin(wrapped));
  char joining = 0;
  add_latex_text(out, text, &joining);
  if (stacked) out->append("\\end{tabular}");
}

// Appends a table nested in a cell, of rows of cell texts, as a ruled
// tabular of its own; a nested cell of several lines stacks them.
void add_inner_table(const std::vector<std::vector<std::string>> &rows, std::string *text) {
  size_t ncols = 1;
  for (const auto &row : rows) ncols = std::max(ncols, row.size());
  text->append("\\begin{tabular}[t]{|");
  for (size_t j = 0; j < ncols; ++j) text->append("l|");
  text->append("}\\hline ");
  for (const auto &row : rows) {
    for (size_t j = 0; j < row.size(); ++j) {
      if (j > 0) text->append(" & ");
      add_cell_lines(row[j].c_str(), false, row[j].find('\n') != std::string::npos, text);
    }
    text->append(" \\\\\\hline ");  // a "[" after \\hline is text
  }
  text->append("\\end{tabular}");
}

// Appends a cell's text as LaTeX. A cell of several lines (its paragraphs,
// or a table nested in it) becomes a one-column tabular of its own: the
// line breaks of a plain cell would end the outer table's row. In a
// wrapped table that tabular wraps its lines to the cell's width.
void add_cell_markup(const cell_layout &cell, bool wrapped, std::string *text) {
  if (!has_inner_table(cell.text)) {
    add_cell_lines(cell.text, wrapped, std::strchr(cell.text, '\n') != nullptr, text);
    return;
  }
  std::vector<cell_part> parts;
  split_cell_parts(cell.text, &parts);
  text->append(stack_begin(wrapped));
  char joining = 0;
  bool after_table = false;  // the text that follows a nested table starts a line
  for (const cell_part &part : parts) {
    if (part.rows.empty()) {
      if (after_table && !part.text.empty() && part.text[0] != '\n') text->append("\\\\{}\n");
      add_latex_text(text, part.text.c_str(), &joining);
      after_table = false;
    } else {
      add_inner_table(part.rows, text);
      joining = 0;
      after_table = true;
    }
  }
  text->append("\\end{tabular}");
}

// About how many characters of running text a line of the article holds.
const int text_width_chars = 70;
// Every column takes about two characters more for the space around it.
const int column_padding_chars = 2;
// The least and the most width, in characters, that a wrapped column's
// share of the line counts: a narrow column keeps room for a word, a wide
// one does not crowd the others out.
const int least_share_chars = 5;
const int most_share_chars = 40;

// About as many table rows as a page of the article holds.
const int page_rows = 40;

// Whether the columns, each as wide as its widest line, overflow the line.
bool overflows(const column_format *formats, int ncols) {
  long total = 0;
  for (int j = 0; j < ncols; ++j) total += formats[j].width + column_padding_chars;
  return total > text_width_chars;
}

int share_weight(const column_format &format) {
  if (format.width < least_share_chars) return least_share_chars;
  return format.width > most_share_chars ? most_share_chars : format.width;
}

// Writes the column types of a wrapped table: ragged paragraph
// columns (the preamble's column type W) that share the line width, less
// the space and rules between them, in proportion to their widths: the
// document's widths when it gives them all, else their texts' widths.
void write_wrapped_columns(const column_format *formats, const std::vector<int> &widths,
                           int ncols, FILE *out) {
  bool given = static_cast<int>(widths.size()) == ncols;
  for (int j = 0; given && j < ncols; ++j) given = widths[j] > 0;
  long total = 0;
  for (int j = 0; j < ncols; ++j) total += given ? widths[j] : share_weight(formats[j]);
  for (int j = 0; j < ncols; ++j) {
    const long weight = given ? widths[j] : share_weight(formats[j]);
    std::fprintf(out, "|W{%d}{%ld}", ncols, weight * 1000 / total);
  }
}

}  // namespace

void latex_table::print_table(int width, FILE *out) const {
  if (print_if_empty(out)) return;
  // The cells hold the document's text, in UTF-8, whatever the output
  // encoding: widths count its characters.
  table_layout layout(*this, ENCODING_UTF8);
  // A wrapped table, or one of more rows than a page holds, is long: it may
  // continue on the next page. Either table is a block of its own, set off
  // from the text after it like a list.
  bool wrapped = overflows(layout.formats(), ncols);
  bool long_table = wrapped || nrows > page_rows;
  std::fputs(long_table ? "\\begin{longtable}[l]{" : "\\par\\noindent\\begin{tabular}{", out);
  if (wrapped) {
    write_wrapped_columns(layout.formats(), widths(), ncols, out);
  } else {
    for (int j = 0; j < ncols; ++j) {
      std::fputc('|', out);
      std::fputc(align_letter(layout.format(j).align), out);
    }
  }
  std::fputs("|}\\hline \n", out);
  for (int row = 0; row < nrows; ++row) {
    print_row(ncols, layout.row(row), width, wrapped, out);
    if (row == 0) std::fputs("\\hline\n", out);
  }
  std::fputs(long_table ? "\\hline \\end{longtable}\n" : "\\hline \\end{tabular}\\par\\medskip\n", out);
}

void latex_table::print_row(int ncols, const cell_layout *cells, int width, FILE *out) const {
  print_row(ncols, cells, width, false, out);
}

void latex_table::print_row(int ncols, const cell_layout *cells, int width, bool wrapped,
                            FILE *out) const {
  row_copy copy(kind(), ncols, cells, [wrapped](const cell_layout &cell, std::string *text) {
    add_cell_markup(cell, wrapped, text);
  });
  basic_print_row(ncols, copy.cells, width, out);
}

void latex_table::basic_print_row(int ncols, const cell_layout *cells, int width, FILE *out) {
  std::string row;
  for (int j = 0; j < ncols; ++j) {
    const int columns = std::min(cells[j].columns, ncols - j);
    if (columns > 1) {
      // The columns' rules stay: the first one's left rule, each one's right.
      row.append("\\multicolumn{").append(std::to_string(columns)).append(j == 0 ? "}{|l|}{" : "}{l|}{");
      row.append(cells[j].text).append("}");
      j += columns - 1;
    } else {
      add_cell(&row, cells[j]);
    }
    if (j + 1 < ncols) row.append(" & ");
  }
  row.append(" \\\\\n");
  std::string filled;
  fill_into(&filled, row.c_str(), "\n", "\n", width, 0);
  std::fwrite(filled.data(), 1, filled.size(), out);
}
