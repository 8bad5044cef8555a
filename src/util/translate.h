// Character substitution: each back-end spells the document's 8-bit
// characters in its own notation through a sorted table of replacements.
#pragma once

#include <string>

#include "util/tblock.h"

// One entry of a substitution table; tables are sorted by strictly
// ascending code. A null replacement copies the character unchanged.
struct char_subst {
  unsigned char code;
  const char *replacement;
};

// The replacement for code found by binary search over the count entries
// of table, or null. An entry out of order may be missed.
constexpr const char *find_replacement(unsigned char code, const char_subst *table, int count) {
  int low = 0;
  int high = count - 1;
  while (high >= low) {
    int middle = (low + high) / 2;
    if (table[middle].code == code) return table[middle].replacement;
    if (table[middle].code < code) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return nullptr;
}

// The outcome of find_replacement over one table for every byte value,
// worked out once, so that translating costs one look-up a character and a
// table out of order still gives exactly the binary search's results. The
// constructor is constexpr: a map of a constant table is built by the
// compiler.
class subst_map {
 public:
  constexpr subst_map(const char_subst *table, int count) {
    for (int code = 0; code < 256; ++code) {
      const char *r = find_replacement(static_cast<unsigned char>(code), table, count);
      replacement_[code] = r;
      length_[code] = r == nullptr ? 0 : static_cast<int>(std::char_traits<char>::length(r));
      kept_[code] = r == nullptr ? 0xFF : 0;
    }
  }

  // The replacement for code, or null when code is copied unchanged.
  const char *replacement(unsigned char code) const { return replacement_[code]; }
  // The length of that replacement (0 when there is none).
  int length(unsigned char code) const { return length_[code]; }
  // Whether none of the eight bytes at p has a replacement: their kept
  // marks (all bits set, or none) AND to all bits set only when each is
  // kept. Testing eight at once keeps long plain stretches cheap.
  bool eight_kept(const unsigned char *p) const {
    unsigned char all = 0xFF;
    for (int k = 0; k < 8; ++k) all &= kept_[p[k]];
    return all == 0xFF;
  }

 private:
  const char *replacement_[256] = {};
  int length_[256] = {};
  unsigned char kept_[256] = {};  // 0xFF where there is no replacement, else 0
};

// Appends text to *out with every character that has a replacement in map
// replaced by it.
void translate_into(std::string *out, const char *text, const subst_map &map);

// text with every character that has an entry (with a non-null replacement)
// in table replaced by that replacement; count is the number of entries.
// Entries are found by binary search, so an entry out of order may be
// missed. Returns a new block owned by the caller.
tblock *translate_chars(const char *text, const char_subst *table, int count);

// The same through a map built from the table.
tblock *translate_chars(const char *text, const subst_map &map);

// True when the count entries of table have strictly ascending codes, as
// the binary search needs; every character table asserts it.
constexpr bool codes_ascend(const char_subst *table, int count) {
  for (int i = 1; i < count; ++i)
    if (table[i - 1].code >= table[i].code) return false;
  return true;
}
