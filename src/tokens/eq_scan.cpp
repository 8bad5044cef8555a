#include "tokens/eq_scan.h"

namespace {

// Whitespace in the C sense; bytes of 128 and above never are.
bool is_eq_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_eq_operator(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '=';
}

}  // namespace

long eq_tail_end(const char *s) {
  long result = 0;
  long p = 0;
  for (;;) {
    while (is_eq_space(s[p])) ++p;
    if (!is_eq_operator(s[p])) return result;
    ++p;
    while (is_eq_space(s[p])) ++p;
    // The operand; whitespace inside parentheses belongs to it.
    int depth = 0;
    while (s[p] != '\0' && !(is_eq_space(s[p]) && depth <= 0)) {
      if (s[p] == '(') ++depth;
      if (s[p] == ')') --depth;
      ++p;
    }
    result = p;
  }
}

long eq_head_start(const char *s, long n) {
  long result = n - 1;
  long p = n - 1;
  if (p < 0) return result;
  for (;;) {
    while (p >= 0 && is_eq_space(s[p])) --p;
    if (p < 0) return 0;
    if (!is_eq_operator(s[p])) return result;
    --p;
    while (p >= 0 && is_eq_space(s[p])) --p;
    if (p < 0) return 0;
    // The operand, leftwards; whitespace inside parentheses belongs to it.
    int depth = 0;
    while (!(is_eq_space(s[p]) && depth <= 0)) {
      if (s[p] == ')') ++depth;
      if (s[p] == '(') --depth;
      if (p == 0) return 0;
      --p;
    }
    result = p;
  }
}
