// The version and help texts.
#pragma once

#include <cstdio>

// Writes the version line to out.
void write_version(FILE *out);
// Writes the help text to out; its lists of date and output formats come
// from the tables of the option parser.
void write_help(FILE *out);
