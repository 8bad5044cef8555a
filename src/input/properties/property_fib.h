// The places in a Word document's FIB that lead to its formatting: the bin
// tables of character and paragraph properties, the font table, the style
// sheet, the section table, and the document's language.
#pragma once

#include <cstddef>
#include <cstdint>

// Where a structure lies: lcb bytes from offset fc of its stream (the table
// stream from Word 97 on, the main stream in Word 6/95). lcb 0: absent.
struct fib_place {
  uint32_t fc = 0;
  uint32_t lcb = 0;
};

// A bin table's place with, for Word 6/95, the count of formatted disk pages
// it should list and the first of them, as a writer that stores fewer
// entries leaves them (both 0 when unknown).
struct bin_table_place {
  fib_place plc;
  uint16_t first_page = 0;
  uint16_t page_count = 0;
};

// The FIB fields that lead to a document's properties.
struct property_fib {
  bool word97 = false;       // Word 97 and later; false for Word 6/95
  uint16_t lid = 0;          // the document's language id
  bin_table_place chpx_bins; // character properties
  bin_table_place papx_bins; // paragraph properties
  fib_place fonts;           // the font table (SttbfFfn)
  fib_place styles;          // the style sheet (STSH)
  fib_place sections;        // the section table (PlcfSed)
};

// Fills *out from the first len bytes of a main stream whose FIB says
// word97 (as parse_word_fib found it); false when they are too short.
bool parse_property_fib(const unsigned char *data, size_t len, bool word97, property_fib *out);

// Bytes of the stream's start that parse_property_fib needs at most.
constexpr size_t property_fib_size = 0x192;
