/*
 * Builds a table of 256 code points for single bytes when constructed: it starts from
 * Windows-1252, then overwrites it with the Symbol font's characters or with what iconv yields for
 * each byte from 0x80 up. Bytes that iconv reports as incomplete are marked as lead bytes, and the
 * converter is then kept open for pairs. decode walks the bytes through the table and converts
 * each lead-trail pair through the kept converter. When a pair fails, it falls back to the lead
 * byte's Windows-1252 character. A lead byte at the end of a chunk that is not the last is left
 * for the caller to resend.
 */
#include "input/charsets/code_page_decoder.h"

#include <cerrno>
#include <cstdio>

#include "input/charsets/code_pages.h"
#include "input/charsets/cp1252.h"
#include "input/charsets/symbol_font.h"
#include "input/base/utf8_append.h"

namespace {

// The value iconv_open returns on failure; pairs_ holds it whenever no converter is open.
const iconv_t no_converter = reinterpret_cast<iconv_t>(-1);

iconv_t open_code_page(unsigned code_page) {
  char name[16];
  // Code page 10000 is opened by the iconv name MACINTOSH; every other page as "CP" and its
  // number, e.g. 1251 gives "CP1251".
  if (code_page == 10000) return iconv_open("UTF-32LE", "MACINTOSH");
  std::snprintf(name, sizeof name, "CP%u", code_page);
  return iconv_open("UTF-32LE", name);
}

// Converts in (len bytes) to one code point through cd; 0 when it yields
// exactly one, else errno's reason (EINVAL for input that stops short).
int convert_one(iconv_t cd, const unsigned char *in, size_t len, uint32_t *out) {
  // Resets the converter's state, so a previous conversion that stopped inside a character cannot
  // affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  unsigned char result[8];
  char *src = reinterpret_cast<char *>(const_cast<unsigned char *>(in));
  char *dst = reinterpret_cast<char *>(result);
  size_t src_left = len, dst_left = sizeof result;
  if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) return errno;
  // Input not wholly consumed, or output other than exactly four bytes (one UTF-32LE code point),
  // is refused; the four bytes are then assembled little-endian.
  if (src_left != 0 || sizeof result - dst_left != 4) return EILSEQ;
  *out = static_cast<uint32_t>(result[0]) | (static_cast<uint32_t>(result[1]) << 8) |
         (static_cast<uint32_t>(result[2]) << 16) | (static_cast<uint32_t>(result[3]) << 24);
  return 0;
}

}  // namespace

code_page_decoder::code_page_decoder(unsigned code_page) {
  // Windows-1252 fills every entry first, so a byte the code page leaves undefined, or a page
  // iconv cannot open, still reads as something.
  for (unsigned b = 0; b < 256; ++b) single_[b] = unicode_from_cp1252(static_cast<unsigned char>(b));
  if (code_page == 1252) return;
  if (code_page == symbol_code_page) {
    // Bytes below 0x20, and positions where the Symbol font returns 0, keep their Windows-1252
    // values.
    for (unsigned b = 0x20; b < 256; ++b)
      if (char32_t c = unicode_from_symbol(static_cast<unsigned char>(b))) single_[b] = c;
    return;
  }
  iconv_t cd = open_code_page(code_page);
  if (cd == no_converter) return;
  bool pairs = false;
  for (unsigned b = 0x80; b < 256; ++b) {
    const unsigned char byte = static_cast<unsigned char>(b);
    uint32_t c;
    int status = convert_one(cd, &byte, 1, &c);
    // A byte that fails to convert, or yields a value past U+10FFFF, keeps its Windows-1252 value.
    if (status == 0 && c < 0x110000) single_[b] = c;
    // EINVAL means the byte begins a character that needs more input, so it is a lead byte.
    if (status == EINVAL) {
      single_[b] = lead_byte;
      pairs = true;
    }
  }
  // The converter is kept only when a lead byte was found; single-byte pages need no conversion
  // after construction.
  if (pairs) pairs_ = cd;
  else iconv_close(cd);
}

code_page_decoder::~code_page_decoder() {
  if (pairs_ != no_converter) iconv_close(pairs_);
}

char32_t code_page_decoder::single(unsigned char b) const {
  return single_[b] != lead_byte ? single_[b] : unicode_from_cp1252(b);
}

bool code_page_decoder::decode_pair(unsigned char lead, unsigned char trail, std::string *out) {
  const unsigned char pair[2] = {lead, trail};
  uint32_t c;
  // A pair that converts to nothing, to several characters or to a value past U+10FFFF is refused,
  // and the caller then reads the lead byte alone.
  if (trail < 0x20 || convert_one(pairs_, pair, 2, &c) != 0 || c >= 0x110000) return false;
  append_utf8(c, out);
  return true;
}

size_t code_page_decoder::decode(std::span<const unsigned char> bytes, bool last,
                                 std::string *out) {
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char b = bytes[i];
    uint32_t c = single_[b];
    if (c != lead_byte) {
      append_utf8(c, out);
      ++i;
      continue;
    }
    // Returning i leaves the final lead byte unread, so the caller can prepend it to the next
    // chunk; e.g. 'A' then a lead byte with !last returns 1.
    if (i + 1 == bytes.size() && !last) return i;
    if (i + 1 < bytes.size() && decode_pair(b, bytes[i + 1], out)) {
      i += 2;
      continue;
    }
    // On a failed pair, or a lead byte that ends the text, only the lead is read, as Windows-1252;
    // the trail byte is decoded on its own next.
    append_utf8(single(b), out);
    ++i;
  }
  return i;
}
