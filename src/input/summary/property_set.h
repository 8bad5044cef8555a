// One section of a property set, the stream layout in which a compound file
// keeps document properties: a list of (property id, offset) pairs, each
// offset leading to a typed value. Every offset, count and length is checked
// against the bytes, so a damaged set yields missing values, never a read
// outside it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class property_section {
 public:
  // An empty section: it holds no value.
  property_section() = default;

  // The section of the property set held in set whose format id is fmtid
  // (16 bytes, as stored); empty when the set has no such section or is
  // damaged. set must outlive the section.
  static property_section find(std::span<const unsigned char> set, const unsigned char *fmtid);

  // The string value of property pid in UTF-8: a VT_LPSTR in the section's
  // code page (property 1; Windows-1252 when there is none) or a VT_LPWSTR,
  // cut at its first NUL. False when the property is absent, of another
  // type or does not fit the section.
  bool string(uint32_t pid, std::string *out) const;

  // The value of property pid when it is a VT_I4 or VT_I2.
  bool integer(uint32_t pid, int32_t *out) const;

  // The value of property pid when it is a VT_FILETIME: 100-nanosecond
  // intervals since 1601-01-01 UTC.
  bool filetime(uint32_t pid, uint64_t *out) const;

 private:
  // Sets *type and *data to the type of pid's value and the bytes after the
  // type up to the section's end; false when pid is absent or its value
  // lies outside the section.
  bool value(uint32_t pid, uint16_t *type, std::span<const unsigned char> *data) const;

  std::span<const unsigned char> bytes_;  // from the section's size field to its end
  unsigned code_page_ = 1252;
};

// The UTF-8 form of bytes stored in Windows code page code_page: UTF-16LE
// for 1200, UTF-8 for 65001 (a byte that is not part of a valid sequence
// read as Windows-1252), otherwise through code_page_decoder.
std::string decode_code_page(std::span<const unsigned char> bytes, unsigned code_page);
