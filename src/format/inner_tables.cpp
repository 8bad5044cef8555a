/*
 * Reads a cell's text, in which nested tables stand between INNER_TABLE_BEGIN and INNER_TABLE_END
 * with their own row and cell end markers, into parts, and writes those tables back as plain
 * lines. split_cell_parts does the reading; flatten_inner_tables builds its output from those
 * parts.
 */
#include "format/inner_tables.h"

#include <cstring>

#include "tokens/token.h"

bool has_inner_table(const char *text) { return std::strchr(text, INNER_TABLE_BEGIN) != nullptr; }

void split_cell_parts(const char *text, std::vector<cell_part> *parts) {
  parts->clear();
  bool inner = false;
  bool row_open = false;  // the nested table's last row takes more cells
  for (const char *p = text; *p != '\0'; ++p) {
    const char c = *p;
    if (c == INNER_TABLE_BEGIN) {
      parts->emplace_back();
      inner = true;
      row_open = false;
      continue;
    }
    if (c == INNER_TABLE_END) {
      inner = false;
      parts->emplace_back();
      continue;
    }
    if (parts->empty()) parts->emplace_back();
    if (!inner) {
      parts->back().text.push_back(c);
      continue;
    }
    auto &rows = parts->back().rows;
    if (c == INNER_ROW_END) {
      row_open = false;
      continue;
    }
    // A row opens with one empty cell at its first character, so a row end with nothing before it
    // adds no row; x, cell end, y, cell end gives x, y and an empty last cell, dropped below.
    if (!row_open) {
      rows.emplace_back(1);
      row_open = true;
    }
    if (c == INNER_CELL_END) rows.back().emplace_back();
    else rows.back().back().push_back(c);
  }
  // Each row's last cell is opened by the end of the cell before it.
  for (cell_part &part : *parts)
    for (auto &row : part.rows)
      if (row.size() > 1 && row.back().empty()) row.pop_back();
}

void flatten_inner_tables(const char *text, std::string *out) {
  out->clear();
  std::vector<cell_part> parts;
  split_cell_parts(text, &parts);
  for (const cell_part &part : parts) {
    if (part.rows.empty()) {
      out->append(part.text);
      continue;
    }
    for (const auto &row : part.rows) {
      std::string line;
      bool any = false;
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) line.append(" | ");
        for (char c : row[i]) line.push_back(c == '\n' ? ' ' : c);
        any = any || !row[i].empty();
      }
      if (!any) continue;
      if (!out->empty() && out->back() != '\n') out->push_back('\n');
      out->append(line);
      out->push_back('\n');
    }
  }
  // A cell that ends with a nested table ends with its last row.
  const std::size_t n = std::strlen(text);
  // Drops the newline after the last row only when text itself does not end in one.
  if (!out->empty() && out->back() == '\n' && (n == 0 || text[n - 1] != '\n')) out->pop_back();
}
