// Unicode to Windows-1252, the 8-bit character set the rest of the program
// works in.
#pragma once

#include <cstdint>

// The Windows-1252 byte for a UTF-16 code unit c outside the ranges that
// keep their values (below 0x80, and 0xA0 to 0xFF), or '?' when the
// character has none.
unsigned char cp1252_from_other(uint16_t c);

// The Windows-1252 byte for the UTF-16 code unit c, or '?' when the
// character has none. Characters below 0x20 keep their values. Inline, as
// it is called once per character of wide text and nearly every character
// keeps its value.
inline unsigned char cp1252_from_unicode(uint16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  return cp1252_from_other(c);
}
