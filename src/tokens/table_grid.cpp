#include "tokens/table_grid.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Boundaries this close, in twips, are one column boundary.
const int32_t same_boundary = 10;

// Every boundary of every row, sorted, close ones merged; a boundary
// inside cells merged across is none.
std::vector<int32_t> grid_boundaries(const std::vector<row_shape> &rows) {
  std::vector<int32_t> all;
  std::size_t count = 0;
  for (const row_shape &row : rows) count += row.bounds.size();
  all.reserve(count);
  for (const row_shape &row : rows) {
    for (std::size_t i = 0; i < row.bounds.size(); ++i) {
      const bool inside = i > 0 && i < row.merges.size() && (row.merges[i] & MERGE_NEXT) &&
                          (row.merges[i - 1] & (MERGE_FIRST | MERGE_NEXT));
      if (!inside) all.push_back(row.bounds[i] - row.bounds[0]);
    }
  }
  std::sort(all.begin(), all.end());
  std::vector<int32_t> grid;
  for (int32_t b : all)
    if (grid.empty() || b - grid.back() > same_boundary) grid.push_back(b);
  return grid;
}

// The grid boundary that boundary b is.
int grid_index(const std::vector<int32_t> &grid, int32_t b) {
  auto at = std::lower_bound(grid.begin(), grid.end(), b - same_boundary);
  return static_cast<int>(at - grid.begin());
}

// A cell's first grid column and the column after it.
struct place {
  int first;
  int end;
};

// Lays out one row's cells from column 0, appending their spans and their
// places; returns the column after the row's last cell.
int lay_out_row(const row_shape &row, const std::vector<int32_t> &grid,
                std::vector<cell_span> *spans, std::vector<place> *places) {
  const int given = row.bounds.empty() ? 0 : static_cast<int>(row.bounds.size()) - 1;
  int col = 0;
  int merge_start = -1;  // the span of the first cell of a run merged across
  for (int i = 0; i < row.cells; ++i) {
    int first = col, end = col + 1;
    unsigned char merges = i < given && i < static_cast<int>(row.merges.size()) ? row.merges[i] : 0;
    const bool merged = (merges & MERGE_NEXT) && merge_start >= 0;
    if (i < given) {
      first = std::max(grid_index(grid, row.bounds[i] - row.bounds[0]), col);
      end = grid_index(grid, row.bounds[i + 1] - row.bounds[0]);
      // A merged cell's boundaries inside the run are none of the grid's.
      end = std::max(end, merged ? col : first + 1);
    }
    cell_span span;
    if (merged) {
      // The run's first cell reaches over this one.
      (*spans)[merge_start].columns += end - col;
      (*places)[merge_start].end = end;
      span.dropped = true;
      spans->push_back(span);
      places->push_back({col, col});
      col = end;
      continue;
    }
    merge_start = (merges & MERGE_FIRST) ? static_cast<int>(spans->size()) : -1;
    span.gap = first - col;
    span.columns = end - first;
    spans->push_back(span);
    places->push_back({first, end});
    col = end;
  }
  return col;
}

// Joins the cells merged down a column: a top cell takes in the cells with
// the same place below it that say they are merged into the cell above.
void merge_down(const std::vector<row_shape> &rows, const std::vector<std::size_t> &row_first,
                const std::vector<place> &places, std::vector<cell_span> *spans) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int i = 0; i < rows[r].cells; ++i) {
      const std::size_t top = row_first[r] + i;
      if (i >= static_cast<int>(rows[r].merges.size()) || !(rows[r].merges[i] & MERGE_DOWN_TOP))
        continue;
      for (std::size_t below = r + 1; below < rows.size(); ++below) {
        std::size_t found = SIZE_MAX;
        for (int j = 0; j < rows[below].cells && j < static_cast<int>(rows[below].merges.size()); ++j) {
          const std::size_t k = row_first[below] + j;
          if ((rows[below].merges[j] & MERGE_DOWN_NEXT) && places[k].first == places[top].first &&
              places[k].end == places[top].end && !(*spans)[k].dropped) {
            found = k;
            break;
          }
        }
        if (found == SIZE_MAX) break;
        (*spans)[found].covered = true;
        (*spans)[top].rows++;
      }
    }
  }
}

}  // namespace

bool parse_row_shape(const std::string &contents, row_shape *shape) {
  std::size_t at = contents.find('r');
  if (at == std::string::npos) return false;
  ++at;
  if (at < contents.size() && contents[at] == 'h') {
    shape->header = true;
    ++at;
  }
  while (at < contents.size() && contents[at] == ' ') {
    ++at;
    unsigned char merges = 0;
    for (; at < contents.size(); ++at) {
      const char c = contents[at];
      if (c == 'f') merges |= MERGE_FIRST;
      else if (c == 'm') merges |= MERGE_NEXT;
      else if (c == 'V') merges |= MERGE_DOWN_TOP;
      else if (c == 'v') merges |= MERGE_DOWN_NEXT;
      else break;
    }
    char *end = nullptr;
    const long b = std::strtol(contents.c_str() + at, &end, 10);
    if (end == contents.c_str() + at) break;
    at = static_cast<std::size_t>(end - contents.c_str());
    if (!shape->bounds.empty()) shape->merges.push_back(static_cast<char>(merges));
    shape->bounds.push_back(static_cast<int32_t>(b));
  }
  if (shape->bounds.size() == 1) shape->bounds.clear();
  // Boundaries that do not ascend say nothing usable.
  if (!std::is_sorted(shape->bounds.begin(), shape->bounds.end())) shape->bounds.clear();
  if (shape->bounds.empty()) shape->merges.clear();
  return true;
}

int lay_out_grid(const std::vector<row_shape> &rows, std::vector<cell_span> *spans,
                 std::vector<row_fill> *fills, std::vector<int> *widths) {
  const std::vector<int32_t> grid = grid_boundaries(rows);
  std::size_t cells = 0;
  for (const row_shape &row : rows) cells += static_cast<std::size_t>(row.cells);
  std::vector<place> places;
  places.reserve(cells);
  spans->reserve(spans->size() + cells);
  std::vector<std::size_t> row_first;
  row_first.reserve(rows.size());
  std::vector<int> ends;
  ends.reserve(rows.size());
  fills->reserve(fills->size() + rows.size());
  int columns = 0;
  for (const row_shape &row : rows) {
    row_first.push_back(spans->size());
    ends.push_back(lay_out_row(row, grid, spans, &places));
    columns = std::max(columns, ends.back());
  }
  merge_down(rows, row_first, places, spans);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    row_fill fill;
    fill.header = rows[r].header;
    // A row whose boundaries end before the grid's has an empty cell after them.
    if (!rows[r].bounds.empty()) fill.rest = columns - ends[r];
    fills->push_back(fill);
  }
  for (int j = 0; j < columns; ++j)
    widths->push_back(j + 1 < static_cast<int>(grid.size()) ? grid[j + 1] - grid[j] : 0);
  return columns;
}
