// The number formats of automatic numbering kept the Word 6/95 way: the
// ANLD that a paragraph carries (usually through its style) and the OLST of
// a section, which formats outline levels 1 to 9. Word 6/95 stores their
// texts one byte a character; Word 97 documents that keep this numbering
// store the same records with 16-bit characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// How one number is written (an ANLV).
struct number_format {
  uint8_t nfc = 0;             // as a list level's nfc (list_tables.h)
  uint8_t before = 0;          // characters of text before the number
  uint8_t after = 0;           // characters of text after it
  bool higher_levels = false;  // the numbers of the outline levels above go first
  uint16_t ftc = 0;            // the label's font
  uint16_t start = 0;          // the first number of the sequence
};

// A paragraph's number format (an ANLD).
struct autonumber_format {
  static constexpr size_t max_chars = 32;
  bool present = false;          // the paragraph or its style gave one
  number_format number;
  bool restart_section = false;  // the sequence starts anew in each section
  uint8_t size = 0;              // characters of text
  char16_t text[max_chars] = {}; // the text before the number, then the text after it
};

// A section's outline numbering (an OLST).
struct outline_format {
  static constexpr int levels = 9;
  static constexpr size_t max_chars = 64;
  number_format level[levels];
  bool restart_section = false;
  uint8_t size = 0;
  char16_t text[max_chars] = {};  // the texts of level 1, then of level 2, ...
};

// Reads the ANLD at bytes (a sprm's operand after its length byte), with
// 16-bit characters when wide; false when it is too short for its fixed part.
// Characters past the end of bytes are left out.
bool parse_autonumber_format(std::span<const unsigned char> bytes, bool wide,
                             autonumber_format *out);

// Reads the OLST at bytes in the same way.
bool parse_outline_format(std::span<const unsigned char> bytes, bool wide, outline_format *out);
