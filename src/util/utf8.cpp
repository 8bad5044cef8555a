#include "util/utf8.h"

#include <cstdint>
#include <cstring>

namespace {

bool continues(unsigned char b) { return (b & 0xC0) == 0x80; }

// How many of the bytes at s continue a sequence: those whose top bit is
// set and the bit below it clear, counted eight at a time. Each byte's mark
// is moved to its lowest bit and the multiplication sums the eight bytes
// into the top one (a popcount instruction is not in every x86-64).
size_t continuing_bytes(const char *s, size_t bytes) {
  constexpr uint64_t ones = 0x0101010101010101u;
  size_t continuing = 0;
  size_t i = 0;
  for (; bytes - i >= 8; i += 8) {
    uint64_t x;
    std::memcpy(&x, s + i, sizeof x);
    uint64_t marks = (x & ~(x << 1) & (ones * 0x80)) >> 7;
    continuing += (marks * ones) >> 56;
  }
  for (; i < bytes; ++i) continuing += continues(static_cast<unsigned char>(s[i]));
  return continuing;
}

}  // namespace

int decode_utf8(const unsigned char *p, const unsigned char *end, char32_t *c) {
  unsigned char b = *p;
  *c = b;
  if (b < 0x80) return 1;
  // The sequence length and the smallest value a sequence of that length
  // may hold; anything shorter is overlong.
  int length;
  char32_t least;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
    least = 0x80;
    *c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    least = 0x800;
    *c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    least = 0x10000;
    *c = b & 0x07;
  } else {
    *c = replacement_char;
    return 1;
  }
  if (end - p < length) {
    *c = replacement_char;
    return 1;
  }
  for (int i = 1; i < length; ++i) {
    if (!continues(p[i])) {
      *c = replacement_char;
      return 1;
    }
    *c = (*c << 6) | (p[i] & 0x3F);
  }
  if (*c < least || *c > 0x10FFFF || (*c >= 0xD800 && *c <= 0xDFFF)) {
    *c = replacement_char;
    return 1;
  }
  return length;
}

size_t utf8_length(const char *s) {
  const size_t bytes = std::strlen(s);
  return bytes - continuing_bytes(s, bytes);
}

size_t utf8_length(const char *s, size_t max) {
  // Each stretch read is as many bytes as characters are still wanted, so
  // the text is read no further than it must be; the last few characters
  // are counted a byte at a time, cheaper than a call for a short stretch.
  size_t n = 0;
  while (n < max) {
    size_t wanted = max - n;
    if (wanted < 8) {
      for (; *s != '\0' && n < max; ++s) n += !continues(static_cast<unsigned char>(*s));
      break;
    }
    size_t bytes = strnlen(s, wanted);
    n += bytes - continuing_bytes(s, bytes);
    if (bytes < wanted) break;
    s += bytes;
  }
  return n;
}
