/*
 * Writes strings to a FILE with one fwrite each; filled text is first built in the caller's
 * scratch string.
 */
#include "util/write_text.h"

#include "util/fill.h"

void write_text(const std::string &text, FILE *out) { std::fwrite(text.data(), 1, text.size(), out); }

void write_filled(const std::string &text, int width, std::string *scratch, FILE *out) {
  scratch->clear();
  fill_into(scratch, text, "\n", "\n", width, 0);
  write_text(*scratch, out);
}
