// The preamble lines that declare the output's characters to LaTeX: the
// input encoding that matches the bytes written, and the fonts for each
// script, chosen by the engine that runs and by what is installed.
#pragma once

#include <cstdio>

#include "util/byte_charset.h"

// Whether LaTeX can read 8-bit output in charset: the built-in
// Windows-1252, or a set that one of the input encodings of LaTeX's
// inputenc (Latin, Cyrillic or Greek) declares whole.
bool latex_reads_charset(const byte_charset &charset);

// Writes the lines for the current output encoding (in 8-bit output, a
// character set that latex_reads_charset accepts).
void write_character_setup(FILE *out);
