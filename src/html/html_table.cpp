#include "html/html_table.h"

#include <string>

#include "html/html_chars.h"
#include "util/fill.h"

namespace {

bool known_alignment(int align) {
  return align == ALIGN_LEFT || align == ALIGN_CENTRE || align == ALIGN_RIGHT;
}

}  // namespace

void html_table::print_table(int width, FILE *out) const {
  if (print_if_empty(out)) return;
  // The cells hold the document's text, in UTF-8.
  table_layout layout(*this, ENCODING_UTF8);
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
  row_copy copy("html_table", ncols, cells, [](const cell_layout &cell, std::string *text) {
    translate_into(text, cell.text, html_char_map);
  });
  basic_print_row(ncols, copy.cells, width, out);
}

void html_table::basic_print_row(int ncols, const cell_layout *cells, int width, FILE *out) {
  std::string row = "<TR>";
  for (int j = 0; j < ncols; ++j) {
    row.append("<TD>");
    if (known_alignment(cells[j].format.align)) {
      row.append(cells[j].text);
    } else {
      std::fputs("basic_print_row: Invalid alignment\n", stderr);
    }
    row.append(" </TD> ");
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
