// The document-wide defaults that head a Word document's style sheet (the
// STSHI): the fonts of text that no style or direct formatting gives one.
#pragma once

#include <cstdint>
#include <span>

#include "input/container/compound_stream.h"
#include "input/properties/property_fib.h"

struct style_defaults {
  uint16_t ftc = 0;        // font of ASCII text (Word 6/95: of all text)
  uint16_t ftc_east = 0;   // Word 97: font of East Asian text
  uint16_t ftc_other = 0;  // Word 97: font of other text
};

// Parses the head of a style sheet (a u16 size, then the STSHI) into *out;
// false, leaving *out alone, when the head is too short to hold the fonts.
bool parse_style_defaults(std::span<const unsigned char> stsh, style_defaults *out);

// As above, from the style sheet at place in table (the main stream in
// Word 6/95).
bool read_style_defaults(const compound_stream &table, const fib_place &place,
                         style_defaults *out);
