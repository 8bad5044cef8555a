// Case-insensitive comparison of document texts: only the ASCII letters
// A-Z are folded, whatever the locale; every other byte compares as it is.
#pragma once

// 0 when a and b are equal once ASCII A-Z are folded to lower case;
// otherwise non-zero (callers only test for zero).
int cmp_nocase(const char *a, const char *b);
// 0 when the first n characters of a and b agree under the same folding;
// characters after the first n are not looked at. A string that ends within
// the first n characters agrees only with one that ends at the same place.
int cmp_nocase_n(const char *a, const char *b, int n);
