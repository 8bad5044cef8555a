/*
 * Reads the document's default fonts from the head of a style sheet, which is a u16 size followed
 * by the STSHI with the font words at offsets 12, 14 and 16. read_style_defaults reads at most
 * head_size (20) bytes of the table stream and passes them to parse_style_defaults.
 */
#include "input/properties/style_defaults.h"

#include "input/base/byte_order.h"

namespace {

// Offsets in the STSHI, which follows its u16 size.
const size_t ftc_at = 12;
const size_t ftc_east_at = 14;
const size_t ftc_other_at = 16;

// Bytes of the head read at most.
const size_t head_size = 2 + ftc_other_at + 2;

}  // namespace

bool parse_style_defaults(std::span<const unsigned char> stsh, style_defaults *out) {
  if (stsh.size() < 2) return false;
  size_t stshi_size = get_u16(stsh.data());
  // Trust no size beyond the bytes at hand: a 10-byte stsh that claims 40 gives stshi_size 8,
  // which then fails the 14-byte check below.
  if (stshi_size > stsh.size() - 2) stshi_size = stsh.size() - 2;
  const unsigned char *stshi = stsh.data() + 2;
  if (stshi_size < ftc_at + 2) return false;
  out->ftc = get_u16(stshi + ftc_at);
  // A head that reaches ftc but not ftc_other (Word 6/95) leaves ftc_east and ftc_other as they
  // were.
  if (stshi_size >= ftc_other_at + 2) {
    out->ftc_east = get_u16(stshi + ftc_east_at);
    out->ftc_other = get_u16(stshi + ftc_other_at);
  }
  return true;
}

bool read_style_defaults(const compound_stream &table, const fib_place &place,
                         style_defaults *out) {
  if (place.lcb == 0 || place.fc >= table.size()) return false;
  unsigned char head[head_size];
  size_t want = place.lcb < head_size ? place.lcb : head_size;
  // got can fall short of want; parse_style_defaults rejects a head too short for ftc.
  size_t got = table.read(place.fc, head, want);
  return parse_style_defaults({head, got}, out);
}
