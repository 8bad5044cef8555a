#include "util/output_encoding.h"

namespace {

const byte_charset builtin_charset;

output_encoding chosen = ENCODING_8BIT;
const byte_charset *chosen_charset = &builtin_charset;
long unwritable = 0;

}  // namespace

void set_output_encoding(output_encoding encoding, const byte_charset *charset) {
  chosen = encoding;
  chosen_charset = charset != nullptr ? charset : &builtin_charset;
}

output_encoding current_output_encoding() { return chosen; }

const byte_charset &current_charset() { return *chosen_charset; }

void count_unwritable() { ++unwritable; }

long take_unwritable() {
  long count = unwritable;
  unwritable = 0;
  return count;
}
