#include "util/output_encoding.h"

namespace {

output_encoding chosen = ENCODING_8BIT;

// The characters that Windows-1252 keeps at 0x80 to 0x9F, by byte; the
// unassigned positions hold the C1 control of the same value.
constexpr char32_t high_block[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

}  // namespace

void set_output_encoding(output_encoding encoding) { chosen = encoding; }

output_encoding current_output_encoding() { return chosen; }

unsigned char cp1252_byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (unsigned i = 0; i < 32; ++i) {
    if (high_block[i] == c) return static_cast<unsigned char>(0x80 + i);
  }
  return '?';
}
