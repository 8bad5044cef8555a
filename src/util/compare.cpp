/*
 * Compares C strings byte by byte, folding only ASCII A-Z to lower case.
 */
#include "util/compare.h"

namespace {

int fold(char c) {
  int u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? u - 'A' + 'a' : u;
}

}  // namespace

int cmp_nocase(const char *a, const char *b) {
  for (;; ++a, ++b) {
    int d = fold(*a) - fold(*b);
    // With d zero, a NUL in a means b ended at the same place.
    if (d != 0 || *a == '\0') return d;
  }
}

int cmp_nocase_n(const char *a, const char *b, int n) {
  for (int i = 0; i < n; ++i) {
    int d = fold(a[i]) - fold(b[i]);
    if (d != 0 || a[i] == '\0') return d;
  }
  return 0;
}
