// The piece table of a Word document: which stretch of the main stream
// holds which characters of the document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Characters [cp_start, cp_end) of the document, stored from byte offset
// in the main stream, one byte a character, or two (UTF-16LE) when wide.
struct text_piece {
  uint32_t cp_start = 0;
  uint32_t cp_end = 0;
  uint32_t offset = 0;
  bool wide = false;
};

// How a piece table codes the places of its pieces.
enum class piece_coding {
  word6,       // Word 6/95: a plain byte offset, one byte a character
  word6_wide,  // Word 6/95 saved in its extended character set: a plain
               // byte offset, two bytes a character
  word97,      // Word 97 on: bit 30 marks one-byte pieces at half the
               // remaining value, and other pieces are wide
};

// Parses the piece table (clx, len bytes) into *out, in character order,
// its places read as coding says. False when the table does not parse: a
// block running past its end, no piece list, or character positions that
// do not start at 0 or go backwards.
bool parse_piece_table(const unsigned char *clx, size_t len, piece_coding coding,
                       std::vector<text_piece> *out);
