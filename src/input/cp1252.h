// Unicode to Windows-1252, the 8-bit character set the rest of the program
// works in.
#pragma once

#include <cstdint>

// The Windows-1252 byte for the UTF-16 code unit c, or '?' when the
// character has none. Characters below 0x20 keep their values.
unsigned char cp1252_from_unicode(uint16_t c);
