#include "input/fonts/font_table.h"

#include "input/base/byte_order.h"
#include "input/base/utf8_append.h"

namespace {

// Where the parts of a font record lie.
const size_t charset_at = 4;
const size_t word6_name_at = 6;
const size_t word97_name_at = 40;

// The zero-terminated 8-bit name in bytes.
std::string narrow_name(std::span<const unsigned char> bytes) {
  std::string name;
  for (unsigned char b : bytes) {
    if (b == 0) break;
    name.push_back(static_cast<char>(b));
  }
  return name;
}

// The zero-terminated UTF-16LE name in bytes, as UTF-8.
std::string wide_name(std::span<const unsigned char> bytes) {
  std::string name;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    uint32_t c = get_u16(bytes.data() + i);
    if (c == 0) break;
    if (c >= 0xD800 && c < 0xE000) c = '?';  // names hold no supplementary characters
    append_utf8(c, &name);
  }
  return name;
}

}  // namespace

std::vector<font_entry> parse_font_table(std::span<const unsigned char> sttbf, bool word97) {
  std::vector<font_entry> fonts;
  if (sttbf.size() < 2) return fonts;
  // Word 97: a font count and a size of extra data (0); Word 6/95: the
  // table's size including its own two bytes.
  size_t end = sttbf.size();
  size_t count = SIZE_MAX;
  size_t pos = 2;
  if (word97) {
    count = get_u16(sttbf.data());
    pos = 4;
  } else if (get_u16(sttbf.data()) < end) {
    end = get_u16(sttbf.data());
  }
  const size_t name_at = word97 ? word97_name_at : word6_name_at;
  while (fonts.size() < count && pos < end) {
    size_t size = size_t{sttbf[pos]} + 1;
    if (size <= name_at || size > end - pos) break;
    std::span<const unsigned char> record = sttbf.subspan(pos, size);
    font_entry font;
    font.charset = record[charset_at];
    font.name = word97 ? wide_name(record.subspan(name_at)) : narrow_name(record.subspan(name_at));
    fonts.push_back(std::move(font));
    pos += size;
  }
  return fonts;
}

std::vector<font_entry> read_font_table(const compound_stream &table, const fib_place &place,
                                        bool word97) {
  if (place.lcb == 0 || uint64_t{place.fc} + place.lcb > table.size()) return {};
  std::vector<unsigned char> bytes(place.lcb);
  if (table.read(place.fc, bytes.data(), bytes.size()) != bytes.size()) return {};
  return parse_font_table(bytes, word97);
}
