// The font table (SttbfFfn) of a Word document: each font's name and
// character set, by font index (the ftc of the character properties).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "input/container/compound_stream.h"
#include "input/properties/property_fib.h"

struct font_entry {
  std::string name;     // Word 97: UTF-8; Word 6/95: the bytes as stored
  uint8_t charset = 0;  // Windows character set (chs): 0 ANSI, 2 symbol, 204 Russian, ...
};

// Parses a font table of the given generation: a count (Word 97) or a size
// (Word 6/95), then one record a font. Reading stops at the first record
// that does not fit or is too short for its generation, keeping the fonts
// before it.
std::vector<font_entry> parse_font_table(std::span<const unsigned char> sttbf, bool word97);

// The font table at place in table (the main stream in Word 6/95); empty
// when it is absent or cannot be read.
std::vector<font_entry> read_font_table(const compound_stream &table, const fib_place &place,
                                        bool word97);
