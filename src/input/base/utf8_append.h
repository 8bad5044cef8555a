// Writing characters as UTF-8, the form in which the readers deliver text.
#pragma once

#include <cstdint>
#include <string>

// The most bytes that one character of a one-byte character set, or one
// UTF-16 code unit, takes in UTF-8.
constexpr int max_utf8_per_unit = 3;

// Writes the UTF-8 of c (at most U+10FFFF, no surrogate) at out and returns
// the number of bytes written (1 to 4).
inline int put_utf8(char32_t c, char *out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

// Appends the UTF-8 form of code point c (below 0x110000) to *out.
inline void append_utf8(uint32_t c, std::string *out) {
  char bytes[4];
  out->append(bytes, put_utf8(c, bytes));
}
