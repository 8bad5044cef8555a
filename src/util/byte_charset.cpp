#include "util/byte_charset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace {

// The characters that Windows-1252 keeps at 0x80 to 0x9F, by byte; the
// unassigned positions hold the C1 control of the same value.
constexpr char32_t windows_high_block[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// What one byte reads as.
enum byte_reading { READ_CHARACTER, READ_NOTHING, READ_PART };

// Reads the byte b alone through the converter to UTF-32LE: READ_CHARACTER
// with the character in *c, READ_NOTHING when the set leaves b unassigned,
// READ_PART when b is not a character by itself (it begins a longer one,
// switches a state, or stands for several characters).
byte_reading read_byte(iconv_t to_utf32, unsigned char b, char32_t *c) {
  iconv(to_utf32, nullptr, nullptr, nullptr, nullptr);  // the initial state
  char in[1] = {static_cast<char>(b)};
  unsigned char out[8];
  char *in_at = in;
  char *out_at = reinterpret_cast<char *>(out);
  size_t in_left = 1;
  size_t out_left = sizeof out;
  if (iconv(to_utf32, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1)) {
    return errno == EILSEQ ? READ_NOTHING : READ_PART;
  }
  // A set that combines a letter with the accents after it holds the
  // letter back until told that nothing follows.
  iconv(to_utf32, nullptr, nullptr, &out_at, &out_left);
  if (sizeof out - out_left != 4) return READ_PART;
  *c = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
  return READ_CHARACTER;
}

}  // namespace

byte_charset::byte_charset() : name_("windows-1252") {
  for (int b = 0x80; b < 0x100; ++b) {
    upper_[b - 0x80] = b < 0xA0 ? windows_high_block[b - 0x80] : static_cast<char32_t>(b);
  }
  index();
}

charset_status byte_charset::load(const char *name) {
  iconv_t to_utf32 = iconv_open("UTF-32LE", name);
  if (to_utf32 == reinterpret_cast<iconv_t>(-1)) return CHARSET_UNKNOWN;
  char32_t upper[128];
  charset_status status = CHARSET_LOADED;
  for (int b = 0; b < 0x100 && status == CHARSET_LOADED; ++b) {
    char32_t c = 0;
    byte_reading reading = read_byte(to_utf32, static_cast<unsigned char>(b), &c);
    if (b < 0x80) {
      if (reading != READ_CHARACTER || c != static_cast<char32_t>(b)) status = CHARSET_NOT_ONE_BYTE;
    } else if (reading == READ_PART) {
      status = CHARSET_NOT_ONE_BYTE;
    } else {
      upper[b - 0x80] = reading == READ_CHARACTER ? c : 0;
    }
  }
  iconv_close(to_utf32);
  if (status != CHARSET_LOADED) return status;
  name_ = name;
  builtin_ = false;
  std::copy(upper, upper + 128, upper_);
  index();
  return CHARSET_LOADED;
}

void byte_charset::index() {
  assigned_ = 0;
  for (int i = 0; i < 128; ++i) {
    if (upper_[i] != 0) by_char_[assigned_++] = {upper_[i], static_cast<unsigned char>(0x80 + i)};
  }
  std::sort(by_char_, by_char_ + assigned_,
            [](const coded &a, const coded &b) { return a.c < b.c; });
}

unsigned char byte_charset::byte(char32_t c) const {
  if (c < 0x80) return static_cast<unsigned char>(c);
  const coded *end = by_char_ + assigned_;
  const coded *found = std::lower_bound(by_char_, end, c,
                                        [](const coded &a, char32_t c) { return a.c < c; });
  return found != end && found->c == c ? found->byte : 0;
}

bool byte_charset::same_characters(const byte_charset &other) const {
  return std::equal(upper_, upper_ + 128, other.upper_);
}
