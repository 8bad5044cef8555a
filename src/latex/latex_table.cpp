#include "latex/latex_table.h"

#include <cstring>
#include <memory>

#include "format/latex_chars.h"
#include "util/fill.h"

namespace {

void add_zeros(tblock *b, int n) {
  for (int i = 0; i < n; ++i) b->add_char('0');
}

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
void add_number(tblock *b, const column_format &column, const number_shape &n, const char *text) {
  int pad = column.point - n.point;
  if (pad < 0) pad = 0;
  if (n.has_sign) {
    b->add_string("\\phantom{");
    add_zeros(b, pad + 1);
    b->add_string("}$");
    b->add_char(text[0]);
    b->add_char('$');
    ++text;
  } else if (column.has_sign) {
    b->add_string("\\phantom{$-$");
    add_zeros(b, pad);
    b->add_string("}");
  } else if (pad > 0) {
    b->add_string("\\phantom{");
    add_zeros(b, pad);
    b->add_string("}");
  }
  b->add_string(text);
}

// Appends one cell of a row.
void add_cell(tblock *b, const cell_layout &cell) {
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
  b->add_string(argument_guard(cell.text));  // the row before ends with "\\"
  b->add_string(cell.text);
}

}  // namespace

void latex_table::print_table(int width, FILE *out) const {
  if (print_if_empty(out)) return;
  table_layout layout(*this);
  std::fputs("\\begin{tabular}{", out);
  for (int j = 0; j < ncols; ++j) {
    std::fputc('|', out);
    std::fputc(align_letter(layout.format(j).align), out);
  }
  std::fputs("|}\\hline \n", out);
  for (int row = 0; row < nrows; ++row) {
    print_row(ncols, layout.row(row), width, out);
    if (row == 0) std::fputs("\\hline\n", out);
  }
  std::fputs("\\hline \\end{tabular}\\\\\n", out);
}

void latex_table::print_row(int ncols, const cell_layout *cells, int width, FILE *out) const {
  row_copy copy(kind(), ncols, cells, [](const cell_layout &c) { return latex_escape(c.text); });
  basic_print_row(ncols, copy.cells, width, out);
}

void latex_table::basic_print_row(int ncols, const cell_layout *cells, int width, FILE *out) {
  tblock row;
  for (int j = 0; j < ncols; ++j) {
    add_cell(&row, cells[j]);
    if (j + 1 < ncols) row.add_string(" & ");
  }
  row.add_string(" \\\\\n");
  std::unique_ptr<tblock> filled(fill_text(row, "\n", "\n", width, 0));
  std::fputs(*filled, out);
}
