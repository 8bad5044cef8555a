// The character encoding of the output: a setting of the whole run, chosen
// once by the driver before the first conversion, which the character
// tables, the word filler and table layout follow.
#pragma once

#include <cstddef>

enum output_encoding {
  ENCODING_8BIT,  // one byte a character: the character tables' own bytes,
                  // else Windows-1252, else "?"
  ENCODING_UTF8,  // UTF-8: characters as themselves
};

// Chooses the output encoding of every later conversion. Until it is
// called the output is 8-bit.
void set_output_encoding(output_encoding encoding);

// The output encoding chosen.
output_encoding current_output_encoding();

// The Windows-1252 byte of c, or '?' when Windows-1252 has no such
// character. The positions that Windows-1252 leaves unassigned (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081 and the like, so that 8-bit
// input read as Windows-1252 is written back byte for byte.
unsigned char cp1252_byte(char32_t c);
