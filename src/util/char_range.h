// Sets of characters held as sorted tables of ranges.
#pragma once

#include <cstddef>

// A range of characters, first and last included.
struct char_range {
  char32_t first;
  char32_t last;
};

// Whether c lies in one of the ranges, which are sorted and do not overlap.
template <size_t N>
constexpr bool in_ranges(char32_t c, const char_range (&ranges)[N]) {
  size_t low = 0;
  size_t high = N;
  while (low < high) {
    size_t middle = (low + high) / 2;
    if (c < ranges[middle].first) {
      high = middle;
    } else if (c > ranges[middle].last) {
      low = middle + 1;
    } else {
      return true;
    }
  }
  return false;
}
