// Decodes 8-bit text in a Windows code page to UTF-8 through the C
// library's iconv, the double-byte code pages of East Asia included. A byte
// that the code page does not define (or a code page the library cannot
// convert) is read as Windows-1252, so no character is ever dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include <iconv.h>

class code_page_decoder {
 public:
  // A decoder for Windows code page code_page (1250 to 1258, 874, 932,
  // 936, 949, 950, 1361, 10000 for Mac Roman, symbol_code_page, ...).
  explicit code_page_decoder(unsigned code_page);
  ~code_page_decoder();
  code_page_decoder(const code_page_decoder &) = delete;
  code_page_decoder &operator=(const code_page_decoder &) = delete;

  // Appends the UTF-8 of bytes to *out and returns the number of bytes
  // read: all of them, except a lead byte of a double-byte character at the
  // very end when more text follows (!last), which the caller passes again
  // in front of the bytes after it. Bytes below 0x20 (Word's control
  // characters) are never part of a double-byte character.
  size_t decode(std::span<const unsigned char> bytes, bool last, std::string *out);

  // The character of byte b read alone, as decode reads it; a lead byte of
  // a double-byte character reads as Windows-1252.
  char32_t single(unsigned char b) const;

 private:
  // Code points of single bytes; lead_byte marks the first byte of a pair.
  static constexpr uint32_t lead_byte = 0xFFFFFFFF;

  // Appends the character of the pair lead, trail; false when the code
  // page has none.
  bool decode_pair(unsigned char lead, unsigned char trail, std::string *out);

  uint32_t single_[256];
  iconv_t pairs_ = reinterpret_cast<iconv_t>(-1);  // open only for double-byte code pages
};
