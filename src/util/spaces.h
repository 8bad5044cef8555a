// Padding output with spaces.
#pragma once

#include <cstdio>

// Writes n spaces to out in whole blocks; nothing when n is not positive.
void write_spaces(long n, FILE *out);
