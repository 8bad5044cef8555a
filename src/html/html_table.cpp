#include "html/html_table.h"

#include <cstring>

#include "html/html_chars.h"
#include "util/fill.h"

namespace {

bool known_alignment(int align) {
  return align == ALIGN_LEFT || align == ALIGN_CENTRE || align == ALIGN_RIGHT;
}

}  // namespace

void html_table::print_table(int width, FILE *out) const {
  if (print_if_empty(out)) return;
  table_layout layout(*this);
  std::fputs("<TABLE BORDER=1>", out);
  for (int j = 0; j < ncols; ++j) {
    int align = layout.format(j).align;
    if (!known_alignment(align)) std::fprintf(stderr, "Alignment %d unsupported\n", align);
  }
  std::fputs("\n", out);
  for (int row = 0; row < nrows; ++row) print_row(ncols, layout.row(row), width, out);
  std::fputs("</TABLE>\n", out);
}

void html_table::print_row(int ncols, const cell_layout *cells, int width, FILE *out) {
  row_copy copy("html_table", ncols, cells,
                [](const cell_layout &cell) { return html_escape(cell.text); });
  basic_print_row(ncols, copy.cells, width, out);
}

void html_table::basic_print_row(int ncols, const cell_layout *cells, int width, FILE *out) {
  tblock row;
  row.add_string("<TR>");
  for (int j = 0; j < ncols; ++j) {
    row.add_string("<TD>");
    if (known_alignment(cells[j].format.align)) {
      row.add_string(cells[j].text);
    } else {
      std::fputs("basic_print_row: Invalid alignment\n", stderr);
    }
    row.add_string(" </TD> ");
  }
  row.add_string(" \n");
  tblock *filled = fill_text(row, "\n", "\n", width, 0);
  const char *text = *filled;
  std::size_t length = std::strlen(text);
  // The filled row ends with the line feed that ended the row text.
  std::size_t body = length > 0 && text[length - 1] == '\n' ? length - 1 : length;
  std::fwrite(text, 1, body, out);
  std::fputs("</TR>", out);
  std::fputs(text + body, out);
  delete filled;
}
