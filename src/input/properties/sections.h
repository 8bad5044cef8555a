// The sections of a Word document's main text, from its section table
// (PlcfSed) and each section's properties (SEPX): where each section starts
// and the outline numbering it gives paragraphs numbered the Word 6/95 way.
#pragma once

#include <cstdint>
#include <vector>

#include "input/properties/anld.h"
#include "input/container/compound_stream.h"
#include "input/properties/property_fib.h"

struct section_numbering {
  uint32_t cp = 0;           // the section's first character
  bool has_outline = false;  // the section gives an outline format
  outline_format outline;
};

// The sections whose table lies at place in table (the main stream in Word
// 6/95), their properties in main, in order of position; the entries from
// one whose position goes back are left out. Empty when the table is
// absent or cannot be read; a section whose properties cannot be read has
// no outline format.
std::vector<section_numbering> read_sections(const compound_stream &main,
                                             const compound_stream &table,
                                             const fib_place &place, bool word97);
