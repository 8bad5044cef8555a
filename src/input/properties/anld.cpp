/*
 * Parses the numbering records ANLD and OLST. Each begins with 16-byte ANLV blocks, decoded into
 * number_format. A restart flag and a text follow, with one or two bytes a character. The text is
 * cut to the bytes present and to the struct's array.
 */
#include "input/properties/anld.h"

#include "input/base/byte_order.h"

namespace {

const size_t anlv_size = 16;
const size_t anld_text_at = 0x14;
const size_t olst_restart_at = 0x90;
const size_t olst_text_at = 0x94;
const unsigned char higher_levels_flag = 0x04;

number_format parse_number_format(const unsigned char *anlv) {
  number_format f;
  f.nfc = anlv[0];
  f.before = anlv[1];
  f.after = anlv[2];
  f.higher_levels = (anlv[3] & higher_levels_flag) != 0;
  f.ftc = get_u16(anlv + 6);
  f.start = get_u16(anlv + 10);
  return f;
}

// Reads up to max characters from bytes[at..) into text; their count.
uint8_t read_text(std::span<const unsigned char> bytes, size_t at, bool wide, size_t max,
                  char16_t *text) {
  size_t width = wide ? 2 : 1;
  // Example: 10 bytes after at, wide, give 5 characters; an at past the end gives 0.
  size_t count = at < bytes.size() ? (bytes.size() - at) / width : 0;
  if (count > max) count = max;
  for (size_t i = 0; i < count; ++i)
    text[i] = wide ? get_u16(bytes.data() + at + 2 * i) : bytes[at + i];
  return static_cast<uint8_t>(count);
}

}  // namespace

bool parse_autonumber_format(std::span<const unsigned char> bytes, bool wide,
                             autonumber_format *out) {
  if (bytes.size() < anld_text_at) return false;
  *out = autonumber_format{};
  out->present = true;
  out->number = parse_number_format(bytes.data());
  // The ANLD's restart flag is the third byte after its single ANLV.
  out->restart_section = bytes[anlv_size + 2] != 0;
  out->size = read_text(bytes, anld_text_at, wide, autonumber_format::max_chars, out->text);
  return true;
}

bool parse_outline_format(std::span<const unsigned char> bytes, bool wide, outline_format *out) {
  if (bytes.size() < olst_text_at) return false;
  *out = outline_format{};
  // Nine ANLVs lie back to back, 144 bytes, ending where the restart flag at 0x90 begins.
  for (int i = 0; i < outline_format::levels; ++i)
    out->level[i] = parse_number_format(bytes.data() + anlv_size * i);
  out->restart_section = bytes[olst_restart_at] != 0;
  // With 16-bit characters the read stops at 32 characters, with bytes at 64.
  size_t chars = wide ? outline_format::max_chars / 2 : outline_format::max_chars;
  out->size = read_text(bytes, olst_text_at, wide, chars, out->text);
  return true;
}
