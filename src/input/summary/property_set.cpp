/*
 * Reads typed values out of one section of a property set and turns its stored strings into UTF-8.
 * find checks the set header, finds the section entry whose format id matches, bounds the section
 * by its own size field and reads property 1 as its code page. string, integer and filetime all go
 * through value, which looks the property id up among the section's (id, offset) pairs and gives
 * back the type and the bytes after it. decode_code_page chooses the decoder: UTF-16LE for 1200,
 * UTF-8 with a Windows-1252 fallback for 65001, and code_page_decoder for any other code page.
 */
#include "input/summary/property_set.h"

#include <cstring>

#include "input/base/byte_order.h"
#include "input/charsets/code_page_decoder.h"
#include "input/charsets/cp1252.h"
#include "input/base/utf8_append.h"

namespace {

// The set's header: byte order mark, version, system id, class id, number
// of sections; then 20 bytes a section (format id and offset).
const size_t set_header_size = 28;
const size_t section_entry_size = 20;
const uint16_t byte_order_mark = 0xFFFE;

const uint32_t code_page_pid = 1;
const uint16_t vt_i2 = 2;
const uint16_t vt_i4 = 3;
const uint16_t vt_lpstr = 30;
const uint16_t vt_lpwstr = 31;
const uint16_t vt_filetime = 64;

// The code unit count of the UTF-16LE bytes up to the first NUL unit.
size_t utf16_length(std::span<const unsigned char> bytes) {
  // An odd trailing byte is ignored: 5 bytes give 2 units.
  size_t units = bytes.size() / 2;
  for (size_t i = 0; i < units; ++i)
    if (get_u16(&bytes[2 * i]) == 0) return i;
  return units;
}

std::string decode_utf16(std::span<const unsigned char> bytes) {
  std::string out;
  size_t units = utf16_length(bytes);
  for (size_t i = 0; i < units; ++i) {
    char32_t c = get_u16(&bytes[2 * i]);
    // A high surrogate joins the next unit only when that unit is a low one; D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units) {
      char32_t low = get_u16(&bytes[2 * i + 2]);
      if (low >= 0xDC00 && low < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;  // a lone surrogate
    append_utf8(c, &out);
  }
  return out;
}

// The length of the valid UTF-8 sequence at the start of bytes; 0 when it
// does not start with one.
size_t utf8_sequence(std::span<const unsigned char> bytes) {
  unsigned char b = bytes[0];
  if (b < 0x80) return 1;
  // Lead bytes 0x80 to 0xC1 (continuation bytes and the overlong C0, C1) get length 0; leads above
  // 0xF4 would start code points past U+10FFFF.
  size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
  if (b > 0xF4 || length == 0 || length > bytes.size()) return 0;
  // Keeps the lead byte's payload bits: 0x7F >> 2 = 0x1F for a two-byte lead, 0x0F for three
  // bytes, 0x07 for four.
  char32_t c = b & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((bytes[i] & 0xC0) != 0x80) return 0;
    c = (c << 6) | (bytes[i] & 0x3F);
  }
  const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms (E0 80 80 decodes to 0, below the 0x800 a three-byte form needs), code
  // points past U+10FFFF and surrogates.
  if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return 0;
  return length;
}

std::string decode_utf8(std::span<const unsigned char> bytes) {
  std::string out;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t length = utf8_sequence(bytes.subspan(i));
    if (length == 0) {
      // A byte that starts no valid sequence is read on its own as Windows-1252, so decoding
      // always moves on by at least one byte.
      append_utf8(unicode_from_cp1252(bytes[i]), &out);
      ++i;
      continue;
    }
    out.append(reinterpret_cast<const char *>(&bytes[i]), length);
    i += length;
  }
  return out;
}

// The bytes up to the first NUL.
std::span<const unsigned char> up_to_nul(std::span<const unsigned char> bytes) {
  const void *nul = std::memchr(bytes.data(), 0, bytes.size());
  if (nul == nullptr) return bytes;
  return bytes.first(static_cast<size_t>(static_cast<const unsigned char *>(nul) - bytes.data()));
}

}  // namespace

std::string decode_code_page(std::span<const unsigned char> bytes, unsigned code_page) {
  // UTF-16 is not cut at a zero byte here, since one zero byte may be half of a unit; decode_utf16
  // stops at the first NUL unit itself.
  if (code_page == 1200) return decode_utf16(bytes);
  bytes = up_to_nul(bytes);
  if (code_page == 65001) return decode_utf8(bytes);
  std::string out;
  code_page_decoder(code_page).decode(bytes, true, &out);
  return out;
}

property_section property_section::find(std::span<const unsigned char> set,
                                        const unsigned char *fmtid) {
  property_section section;
  if (set.size() < set_header_size || get_u16(set.data()) != byte_order_mark) return section;
  // Offset 24 is the section count, after the 2-byte order mark, 2-byte version, 4-byte system id
  // and 16-byte class id (2 + 2 + 4 + 16).
  uint32_t count = get_u32(&set[24]);
  // Dividing the space left rather than multiplying the count keeps a huge count from overflowing.
  if (count > (set.size() - set_header_size) / section_entry_size) return section;
  for (uint32_t k = 0; k < count; ++k) {
    const unsigned char *entry = &set[set_header_size + k * section_entry_size];
    if (std::memcmp(entry, fmtid, 16) != 0) continue;
    uint32_t offset = get_u32(entry + 16);
    // A section needs at least its size and property count, 8 bytes, before its size field can be
    // trusted.
    if (offset > set.size() || set.size() - offset < 8) return section;
    uint32_t size = get_u32(&set[offset]);
    if (size < 8 || size > set.size() - offset) return section;
    section.bytes_ = set.subspan(offset, size);
    int32_t code_page;
    if (section.integer(code_page_pid, &code_page))
      section.code_page_ = static_cast<uint16_t>(code_page);  // 65001 is stored as -535
    return section;
  }
  return section;
}

bool property_section::value(uint32_t pid, uint16_t *type,
                             std::span<const unsigned char> *data) const {
  if (bytes_.size() < 8) return false;
  uint32_t count = get_u32(&bytes_[4]);
  // The (id, offset) pairs, 8 bytes each, follow the 8 bytes of size and count.
  if (count > (bytes_.size() - 8) / 8) return false;
  for (uint32_t k = 0; k < count; ++k) {
    const unsigned char *pair = &bytes_[8 + 8 * k];
    if (get_u32(pair) != pid) continue;
    uint32_t offset = get_u32(pair + 4);
    // Offsets count from the section's start, where bytes_ begins; the value needs 4 bytes there,
    // the 16-bit type and two more bytes that data skips.
    if (offset > bytes_.size() || bytes_.size() - offset < 4) return false;
    *type = get_u16(&bytes_[offset]);
    *data = bytes_.subspan(offset + 4);
    return true;
  }
  return false;
}

bool property_section::string(uint32_t pid, std::string *out) const {
  uint16_t type;
  std::span<const unsigned char> data;
  if (!value(pid, &type, &data) || (type != vt_lpstr && type != vt_lpwstr) || data.size() < 4)
    return false;
  // A VT_LPSTR counts bytes, a VT_LPWSTR UTF-16 units; both include the NUL.
  uint64_t length = get_u32(data.data());
  // length is 64-bit so that doubling a unit count near 2^32 cannot wrap.
  if (type == vt_lpwstr) length *= 2;
  if (length > data.size() - 4) return false;
  std::span<const unsigned char> text = data.subspan(4, static_cast<size_t>(length));
  *out = decode_code_page(text, type == vt_lpwstr ? 1200 : code_page_);
  return true;
}

bool property_section::integer(uint32_t pid, int32_t *out) const {
  uint16_t type;
  std::span<const unsigned char> data;
  if (!value(pid, &type, &data)) return false;
  if (type == vt_i2 && data.size() >= 2) {
    *out = static_cast<int16_t>(get_u16(data.data()));
    return true;
  }
  if (type == vt_i4 && data.size() >= 4) {
    *out = static_cast<int32_t>(get_u32(data.data()));
    return true;
  }
  return false;
}

bool property_section::filetime(uint32_t pid, uint64_t *out) const {
  uint16_t type;
  std::span<const unsigned char> data;
  if (!value(pid, &type, &data) || type != vt_filetime || data.size() < 8) return false;
  *out = get_u32(data.data()) | (uint64_t{get_u32(data.data() + 4)} << 32);
  return true;
}
