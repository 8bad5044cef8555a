#include "util/section_number.h"

#include <climits>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads the run of digits at *p and moves *p past it. The value saturates
// just above INT_MAX, where it can match no counter.
long long read_digits(const char **p) {
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  long long value = 0;
  for (; is_digit(**p); ++*p) {
    value = value * 10 + (**p - '0');
    if (value > limit) value = limit;
  }
  return value;
}

// Zeroes the counters below lvl.
void reset_deeper(section_counters *record, int lvl) {
  for (int i = lvl + 1; i < 4; ++i) record->counters[i] = 0;
}

// Applies one number component at lvl; false when it does not continue the
// counters.
bool take_component(section_counters *record, int lvl, long long value) {
  int &cur = record->counters[lvl];
  if (cur == -1) {
    if (value > 100) return false;
  } else if (value == static_cast<long long>(cur)) {
    return true;
  } else if (value != static_cast<long long>(cur) + 1) {
    return false;
  }
  cur = static_cast<int>(value);
  reset_deeper(record, lvl);
  return true;
}

}  // namespace

int parse_section_number(const char *text, section_counters *record, const char **end) {
  int lvl = record->level - 1;
  const char *p = text;
  while (is_digit(*p)) {
    long long value = read_digits(&p);
    if (++lvl > 3) {
      lvl = 3;
      break;
    }
    if (!take_component(record, lvl, value)) return -1;
    if (*p != '.') break;
    ++p;
  }
  if (lvl == record->level - 1) return -1;
  if (end != nullptr) *end = p;
  return lvl;
}
