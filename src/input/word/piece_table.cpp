/*
 * Reads a CLX block. It skips property blocks (kind 1, a two-byte size, then data) until it
 * reaches the piece block (kind 2, a four-byte size), then splits that block into character
 * positions and eight-byte descriptors. Each descriptor holds the piece's stream place at byte 2,
 * decoded as coding says.
 */
#include "input/word/piece_table.h"

#include "input/base/byte_order.h"

namespace {

const unsigned char clxt_property = 0x01;
const unsigned char clxt_pieces = 0x02;
const size_t descriptor_size = 8;
const uint32_t compressed_bit = 0x40000000;

bool parse_pieces(const unsigned char *plc, size_t lcb, piece_coding coding,
                  std::vector<text_piece> *out) {
  // n pieces take n + 1 positions and n descriptors, that is 4 + 12n bytes. For example, lcb 28
  // gives 2 pieces with descriptors from byte 12. At least one piece is required.
  if (lcb < 4 + 4 + descriptor_size || (lcb - 4) % (4 + descriptor_size) != 0) return false;
  size_t count = (lcb - 4) / (4 + descriptor_size);
  const unsigned char *descriptors = plc + 4 * (count + 1);
  if (get_u32(plc) != 0) return false;
  out->clear();
  out->reserve(count);
  for (size_t k = 0; k < count; ++k) {
    text_piece piece;
    piece.cp_start = get_u32(plc + 4 * k);
    piece.cp_end = get_u32(plc + 4 * (k + 1));
    if (piece.cp_end < piece.cp_start) return false;
    uint32_t fc = get_u32(descriptors + descriptor_size * k + 2);
    piece.offset = fc;
    piece.wide = coding == piece_coding::word6_wide;
    if (coding == piece_coding::word97) {
      piece.wide = (fc & compressed_bit) == 0;
      // With bit 30 set the piece is one byte a character at half the rest: fc 0x40000800 gives
      // offset 0x400.
      if (!piece.wide) piece.offset = (fc & ~compressed_bit) / 2;
    }
    out->push_back(piece);
  }
  return true;
}

}  // namespace

bool parse_piece_table(const unsigned char *clx, size_t len, piece_coding coding,
                       std::vector<text_piece> *out) {
  size_t at = 0;
  while (at < len) {
    unsigned char kind = clx[at];
    if (kind == clxt_property) {
      // at is below len here, so len - at cannot wrap, and after the skip at is at most len.
      if (len - at < 3) return false;
      size_t size = get_u16(clx + at + 1);
      if (size > len - at - 3) return false;
      at += 3 + size;
    } else if (kind == clxt_pieces) {
      if (len - at < 5) return false;
      size_t lcb = get_u32(clx + at + 1);
      if (lcb > len - at - 5) return false;
      // Only the first piece block is parsed, and anything after it is ignored.
      return parse_pieces(clx + at + 5, lcb, coding, out);
    } else {
      return false;
    }
  }
  // Reached when the block is empty or holds only property blocks.
  return false;
}
