/*
 * Builds a property set stream in little-endian bytes. Each vt_ helper encodes one typed value,
 * and property_set lays those values after a table of ids and offsets, working each offset out
 * from the sizes of the values before it.
 */
#include "property_set_builder.h"

namespace {

std::string u16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string u32(uint32_t v) { return u16(v & 0xFFFF) + u16(static_cast<uint16_t>(v >> 16)); }
// The unsigned wrap of -size gives the bytes up to the next multiple of 4, so a size of 10 becomes
// 12.
std::string padded(std::string s) { return s.append(-s.size() % 4, '\0'); }

}  // namespace

const unsigned char summary_fmtid[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                         0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
const unsigned char document_summary_fmtid[16] = {0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                                  0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};

std::string vt_i2(int16_t v) { return u16(2) + u16(0) + u16(static_cast<uint16_t>(v)) + u16(0); }

std::string vt_i4(int32_t v) { return u16(3) + u16(0) + u32(static_cast<uint32_t>(v)); }

std::string vt_lpstr(const std::string &bytes) {
  return padded(u16(30) + u16(0) + u32(static_cast<uint32_t>(bytes.size())) + bytes);
}

std::string vt_lpwstr(const std::u16string &text) {
  // The count includes the terminator, so "ab" stores 3, giving 14 bytes padded to 16.
  std::string s = u16(31) + u16(0) + u32(static_cast<uint32_t>(text.size() + 1));
  for (char16_t c : text) s += u16(c);
  return padded(s + u16(0));
}

std::string vt_filetime(uint64_t v) {
  return u16(64) + u16(0) + u32(static_cast<uint32_t>(v)) + u32(static_cast<uint32_t>(v >> 32));
}

std::string property_set(const unsigned char *fmtid, const std::vector<stored_property> &properties) {
  std::string pairs, values;
  // Offsets count from the section's start: its size and count, then 8 bytes a pair. With two
  // properties, the first value is at 24.
  const size_t head = 8 + 8 * properties.size();
  for (const stored_property &p : properties) {
    pairs += u32(p.pid) + u32(static_cast<uint32_t>(head + values.size()));
    values += p.value;
  }
  std::string section = u32(static_cast<uint32_t>(head + values.size())) +
                        u32(static_cast<uint32_t>(properties.size())) + pairs + values;
  // Byte order mark, version, system id, class id, one section.
  std::string set = u16(0xFFFE) + u16(0) + u32(0x00020105) + std::string(16, '\0') + u32(1);
  set.append(reinterpret_cast<const char *>(fmtid), 16);
  // A 28-byte header, the 16-byte fmtid and this 4-byte offset make 48, so the section follows
  // directly.
  return set + u32(48) + section;
}
