#include "util/translate.h"

#include <cstring>

namespace {

// The replacement for code found by binary search over table, or null.
const char *find_replacement(unsigned char code, const char_subst *table, int count) {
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

// Remembers the search result for each byte value already met, so that a
// long text costs one search per distinct byte rather than one per byte.
class replacement_memo {
 public:
  replacement_memo(const char_subst *table, int count) : table_(table), count_(count) {}

  const char *lookup(unsigned char code) {
    unsigned bit = 1u << (code & 31);
    unsigned &known = known_[code >> 5];
    if ((known & bit) == 0) {
      replacement_[code] = find_replacement(code, table_, count_);
      known |= bit;
    }
    return replacement_[code];
  }

 private:
  const char_subst *table_;
  int count_;
  unsigned known_[8] = {};              // one bit per byte value searched
  const char *replacement_[256];        // valid where the known bit is set
};

}  // namespace

tblock *translate_chars(const char *text, const char_subst *table, int count) {
  tblock *block = new tblock;
  replacement_memo memo(table, count);
  const char *run = text;
  const char *p = text;
  for (; *p != '\0'; ++p) {
    const char *replacement = memo.lookup(static_cast<unsigned char>(*p));
    if (replacement == nullptr) continue;
    block->add_text(run, static_cast<int>(p - run));
    block->add_text(replacement, static_cast<int>(std::strlen(replacement)));
    run = p + 1;
  }
  block->add_text(run, static_cast<int>(p - run));
  return block;
}
