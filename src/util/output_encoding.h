// The character encoding of the output: a setting of the whole run, chosen
// once by the driver before the first conversion, which the character
// tables, the word filler and table layout follow; and the count of the
// characters that 8-bit output could not write.
#pragma once

#include <cstddef>

#include "util/byte_charset.h"

enum output_encoding {
  ENCODING_8BIT,  // one byte a character, in a byte_charset: the character
                  // tables' own bytes, else the set's byte, else "?"
  ENCODING_UTF8,  // UTF-8: characters as themselves
};

// Chooses the output encoding of every later conversion and, for 8-bit
// output, its character set, which the caller keeps alive while it is
// chosen (null: the built-in Windows-1252). Until it is called the output
// is 8-bit Windows-1252.
void set_output_encoding(output_encoding encoding, const byte_charset *charset = nullptr);

// The output encoding chosen.
output_encoding current_output_encoding();

// The character set of 8-bit output. The built-in Windows-1252 writes the
// characters that the character tables spell for 8-bit output in that
// spelling even where it has a byte for them; a set loaded by name writes
// every character it has as itself.
const byte_charset &current_charset();

// Counts one character that 8-bit output wrote as "?".
void count_unwritable();

// The characters counted since the last call, which starts the count anew.
long take_unwritable();
