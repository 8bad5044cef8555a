#include "input/charsets/capitals.h"

#include <algorithm>
#include <iterator>

#include "input/base/byte_order.h"
#include "input/base/utf8_append.h"

namespace {

// Small letters first to last, every step-th of them, whose capitals are
// delta away. Where small letters alternate with their capitals, step is 2.
struct small_letters {
  char32_t first;
  char32_t last;
  int delta;
  int step;
};

// Ascending and disjoint, so that one search finds a letter's range.
constexpr small_letters small_letter_ranges[] = {
    {0x0061, 0x007A, -0x20, 1},  // a to z
    {0x00E0, 0x00F6, -0x20, 1},  // a grave to o diaeresis
    {0x00F8, 0x00FE, -0x20, 1},  // o stroke to thorn
    {0x00FF, 0x00FF, 0x79, 1},   // y diaeresis
    {0x0101, 0x012F, -1, 2},     // a macron to i ogonek
    {0x0131, 0x0131, -0xE8, 1},  // dotless i
    {0x0133, 0x0137, -1, 2},     // ligature ij to k cedilla
    {0x013A, 0x0148, -1, 2},     // l acute to n caron
    {0x014B, 0x0177, -1, 2},     // eng to y circumflex
    {0x017A, 0x017E, -1, 2},     // z acute to z caron
    {0x01A1, 0x01A1, -1, 1},     // o horn
    {0x01B0, 0x01B0, -1, 1},     // u horn
    {0x03AC, 0x03AC, -0x26, 1},  // alpha tonos
    {0x03AD, 0x03AF, -0x25, 1},  // epsilon tonos to iota tonos
    {0x03B1, 0x03C1, -0x20, 1},  // alpha to rho
    {0x03C2, 0x03C2, -0x1F, 1},  // final sigma
    {0x03C3, 0x03CB, -0x20, 1},  // sigma to upsilon dialytika
    {0x03CC, 0x03CC, -0x40, 1},  // omicron tonos
    {0x03CD, 0x03CE, -0x3F, 1},  // upsilon tonos, omega tonos
    {0x0430, 0x044F, -0x20, 1},  // a to ya
    {0x0450, 0x045F, -0x50, 1},  // ie grave to dzhe
    {0x0491, 0x0491, -1, 1},     // ghe upturn
};

constexpr bool ranges_ascend() {
  for (size_t i = 0; i < std::size(small_letter_ranges); ++i) {
    const small_letters &r = small_letter_ranges[i];
    if (r.first > r.last || (i > 0 && small_letter_ranges[i - 1].last >= r.first)) return false;
  }
  return true;
}
static_assert(ranges_ascend(), "small_letter_ranges must ascend without overlap");

// Every small letter here and its capital lie below U+0800, so that each
// takes one or two bytes of UTF-8 and one UTF-16 unit.
static_assert(std::end(small_letter_ranges)[-1].last < 0x800,
              "capitals of UTF-8 are rewritten two bytes at a time");

}  // namespace

char32_t capital(char32_t c) {
  auto range = std::lower_bound(
      std::begin(small_letter_ranges), std::end(small_letter_ranges), c,
      [](const small_letters &r, char32_t v) { return r.last < v; });
  if (range == std::end(small_letter_ranges) || c < range->first ||
      (c - range->first) % range->step != 0)
    return c;
  return static_cast<char32_t>(static_cast<int>(c) + range->delta);
}

size_t capitalise_utf8(char *text, size_t count) {
  size_t out = 0;
  for (size_t in = 0; in < count;) {
    unsigned char b = static_cast<unsigned char>(text[in]);
    unsigned char next = in + 1 < count ? static_cast<unsigned char>(text[in + 1]) : 0;
    if (b >= 0xC0 && b < 0xE0 && (next & 0xC0) == 0x80) {
      // Both bytes are read before the capital, no longer, is written.
      char32_t c = (char32_t{b} & 0x1F) << 6 | (char32_t{next} & 0x3F);
      out += static_cast<size_t>(put_utf8(capital(c), text + out));
      in += 2;
    } else {
      // ASCII, or a byte of a longer character, which has no capital here.
      text[out++] = static_cast<char>(b < 0x80 ? capital(b) : b);
      ++in;
    }
  }
  return out;
}

void capitalise_utf16le(unsigned char *wide, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    char32_t c = capital(get_u16(wide + 2 * i));
    wide[2 * i] = static_cast<unsigned char>(c & 0xFF);
    wide[2 * i + 1] = static_cast<unsigned char>(c >> 8);
  }
}
