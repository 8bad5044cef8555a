// Writing characters as UTF-16, the form of the text a Word reader puts in.
#pragma once

#include <string>

// Appends the UTF-16 form of code point c (below 0x110000, no surrogate)
// to *out: one unit, or a surrogate pair beyond the first plane.
inline void append_utf16(char32_t c, std::u16string *out) {
  if (c < 0x10000) {
    out->push_back(static_cast<char16_t>(c));
    return;
  }
  c -= 0x10000;
  out->push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
  out->push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}
