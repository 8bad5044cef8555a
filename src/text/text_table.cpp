#include "text/text_table.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "util/display_width.h"
#include "util/fill.h"
#include "util/out_of_memory.h"
#include "util/spaces.h"

namespace {

// Sum of the widths when every column wider than level is cut to level.
long long capped_total(int ncols, const column_format *formats, int level) {
  long long total = 0;
  for (int j = 0; j < ncols; ++j) total += formats[j].width < level ? formats[j].width : level;
  return total;
}

// Writes one line of a column: the segment of length bytes, padded to the
// column width.
// The segment starts at the cursor, so the rest of the cell runs from it to
// the end of the text; a number never holds a line feed.
void write_segment(const cell_layout &cell, const char *segment, long length, FILE *out) {
  long w = cell.format.width - output_columns(segment, length);
  if (length == 0) {
    write_spaces(w, out);
    return;
  }
  if (cell.format.point >= 0) {
    number_shape shape = number_layout(segment);
    if (shape.point != -1) {
      long pad = cell.format.point - shape.point;
      write_spaces(pad, out);
      std::fwrite(segment, 1, length, out);
      write_spaces(w - pad, out);
      return;
    }
  }
  switch (cell.format.align) {
    case ALIGN_LEFT:
      std::fwrite(segment, 1, length, out);
      write_spaces(w, out);
      break;
    case ALIGN_CENTRE:
      write_spaces(w / 2, out);
      std::fwrite(segment, 1, length, out);
      write_spaces(w - w / 2, out);
      break;
    case ALIGN_RIGHT:
      write_spaces(w, out);
      std::fwrite(segment, 1, length, out);
      break;
    default:
      std::fputs("basic_print_row: Invalid alignment\n", stderr);
      break;
  }
}

}  // namespace

void narrow_columns(int ncols, column_format *formats, int width) {
  long long room = static_cast<long long>(width) - ncols;
  long long total = capped_total(ncols, formats, INT_MAX);
  if (total <= room) return;
  if (room < 0) {
    for (int j = 0; j < ncols; ++j) formats[j].width = 0;
    std::fputs("Can not shrink overwidth table\n", stderr);
    return;
  }
  // Taking one character at a time from the widest column brings every
  // column above some level down to it; the columns that reach level + 1
  // last, the rightmost ones, keep the characters still allowed.
  int low = 0;  // capped_total(low) <= room
  int high = 0; // capped_total(high) > room
  for (int j = 0; j < ncols; ++j) high = formats[j].width > high ? formats[j].width : high;
  while (high - low > 1) {
    int middle = low + (high - low) / 2;
    if (capped_total(ncols, formats, middle) <= room) {
      low = middle;
    } else {
      high = middle;
    }
  }
  long long spare = room - capped_total(ncols, formats, low);
  for (int j = ncols - 1; j >= 0; --j) {
    if (formats[j].width <= low) continue;
    formats[j].width = spare > 0 ? low + 1 : low;
    if (spare > 0) --spare;
  }
}

void narrow_in_proportion(int ncols, column_format *formats, const std::vector<int> &shares,
                          int width) {
  long long room = static_cast<long long>(width) - ncols;
  if (capped_total(ncols, formats, INT_MAX) <= room) return;
  long long total_share = 0;
  bool usable = room >= ncols;
  for (int j = 0; j < ncols; ++j) {
    usable = usable && shares[j] > 0;
    total_share += shares[j];
  }
  if (!usable) {
    narrow_columns(ncols, formats, width);
    return;
  }
  // A column narrower than its share keeps its width; the room it leaves
  // goes to the others, again by their shares.
  std::vector<char> kept(ncols, 0);
  for (bool changed = true; changed;) {
    changed = false;
    for (int j = 0; j < ncols; ++j) {
      if (kept[j] || formats[j].width * total_share > room * shares[j]) continue;
      kept[j] = 1;
      room -= formats[j].width;
      total_share -= shares[j];
      changed = true;
    }
  }
  for (int j = 0; j < ncols; ++j) {
    if (kept[j]) continue;
    const long long share = room * shares[j] / total_share;
    formats[j].width = static_cast<int>(share > 0 ? share : 1);
  }
}

void basic_print_row(int ncols, const cell_layout *cells, char separator, FILE *out) {
  const char **cursor = static_cast<const char **>(std::malloc((ncols + 1) * sizeof(char *)));
  if (cursor == nullptr) out_of_memory("basic_print_row: fatal alloca failure\n");
  for (int j = 0; j < ncols; ++j) cursor[j] = cells[j].text;
  for (;;) {
    int j = 0;
    while (j < ncols && *cursor[j] == '\0') ++j;
    if (j == ncols) break;
    for (j = 0; j < ncols; ++j) {
      const char *segment = cursor[j];
      const char *stop = std::strchr(segment, '\n');
      long length = stop == nullptr ? static_cast<long>(std::strlen(segment)) : stop - segment;
      write_segment(cells[j], segment, length, out);
      std::fwrite(&separator, 1, 1, out);
      cursor[j] = segment + length + (stop == nullptr ? 0 : 1);
    }
    std::fputc('\n', out);
  }
  std::free(cursor);
}

void text_table::print_row(int ncols, const cell_layout *cells, FILE *out) {
  auto fill_cell = [](const cell_layout &cell, std::string *filled) {
    fill_into(filled, cell.text, "\n", "\n", cell.format.width, 0);
  };
  row_copy copy("text_table", ncols, cells, fill_cell);
  basic_print_row(ncols, copy.cells, ' ', out);
}

void text_table::print_table(int width, FILE *out) const {
  if (print_if_empty(out)) return;
  // The cells hold text in the output encoding.
  table_layout layout(*this, current_output_encoding());
  if (width != 0 && !widths().empty())
    narrow_in_proportion(ncols, layout.formats(), widths(), width);
  else if (width != 0)
    narrow_columns(ncols, layout.formats(), width);
  for (int row = 0; row < nrows; ++row) print_row(ncols, layout.row(row), out);
}
