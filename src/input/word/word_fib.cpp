#include "input/word/word_fib.h"

#include "input/base/byte_order.h"

namespace {

// Where the fields lie in the two generations of the FIB.
struct fib_layout {
  size_t ccp;          // the first of the eight character counts
  size_t fc_clx;       // followed by lcb_clx
  size_t fc_plcf_hdd;  // followed by lcb_plcf_hdd
  size_t footnote_refs, footnote_texts, endnote_refs, endnote_texts;  // fc, lcb each
};

const fib_layout word6_layout = {0x34, 0x160, 0xB0, 0x068, 0x070, 0x1D2, 0x1DA};
const fib_layout word97_layout = {0x4C, 0x1A2, 0xF2, 0x0AA, 0x0B2, 0x20A, 0x212};

const uint16_t f_complex = 0x0004;
const uint16_t f_encrypted = 0x0100;
const uint16_t f_which_table = 0x0200;
const uint16_t f_ext_char = 0x1000;

// The place at offset at of the len bytes at data; none when they end
// before it.
plc_place place_at(const unsigned char *data, size_t len, size_t at) {
  if (len < at + 8) return {};
  return {get_u32(data + at), get_u32(data + at + 4)};
}

}  // namespace

bool parse_word_fib(const unsigned char *data, size_t len, word_fib *fib) {
  if (len < 0x0C) return false;
  uint16_t nfib = get_u16(data + 0x02);
  bool word6 = nfib >= 101 && nfib <= 105;
  bool word97 = nfib >= 193;
  if (!word6 && !word97) return false;
  const fib_layout &layout = word97 ? word97_layout : word6_layout;
  if (len < layout.fc_clx + 8) return false;
  uint16_t flags = get_u16(data + 0x0A);
  fib->word97 = word97;
  fib->complex = (flags & f_complex) != 0;
  fib->encrypted = (flags & f_encrypted) != 0;
  fib->table_one = word97 && (flags & f_which_table) != 0;
  fib->wide6 = !word97 && (flags & f_ext_char) != 0;
  fib->fc_min = get_u32(data + 0x18);
  fib->fc_mac = get_u32(data + 0x1C);
  for (size_t i = 0; i < 8; ++i) fib->ccp[i] = get_u32(data + layout.ccp + 4 * i);
  fib->fc_clx = get_u32(data + layout.fc_clx);
  fib->lcb_clx = get_u32(data + layout.fc_clx + 4);
  fib->fc_plcf_hdd = get_u32(data + layout.fc_plcf_hdd);
  fib->lcb_plcf_hdd = get_u32(data + layout.fc_plcf_hdd + 4);
  fib->footnote_refs = place_at(data, len, layout.footnote_refs);
  fib->footnote_texts = place_at(data, len, layout.footnote_texts);
  fib->endnote_refs = place_at(data, len, layout.endnote_refs);
  fib->endnote_texts = place_at(data, len, layout.endnote_texts);
  return true;
}
