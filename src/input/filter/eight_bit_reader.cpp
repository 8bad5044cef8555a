#include "input/filter/eight_bit_reader.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "input/charsets/cp1252.h"
#include "input/base/utf8_append.h"

namespace {

// The UTF-8 of every byte value, worked out once.
struct utf8_of_bytes {
  char bytes[256][max_utf8_per_unit];
  unsigned char length[256];

  utf8_of_bytes() {
    for (int b = 0; b < 256; ++b) {
      char32_t c = unicode_from_eight_bit(static_cast<unsigned char>(b));
      length[b] = static_cast<unsigned char>(put_utf8(c, bytes[b]));
    }
  }
};

const utf8_of_bytes utf8_of;

// Whether none of the eight bytes at p has its top bit set.
bool eight_ascii(const char *p) {
  uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return (x & 0x8080808080808080u) == 0;
}

// Writes the n bytes at in as UTF-8 at out; the number of bytes written.
size_t to_utf8(const char *in, size_t n, char *out) {
  char *start = out;
  const char *end = in + n;
  while (in < end) {
    // ASCII, nearly all of most text, is copied eight bytes at a time.
    while (end - in >= 8 && eight_ascii(in)) {
      std::memcpy(out, in, 8);
      in += 8;
      out += 8;
    }
    if (in == end) break;
    unsigned char b = static_cast<unsigned char>(*in++);
    std::memcpy(out, utf8_of.bytes[b], max_utf8_per_unit);
    out += utf8_of.length[b];
  }
  return static_cast<size_t>(out - start);
}

}  // namespace

eight_bit_reader::eight_bit_reader(std::unique_ptr<document_buffer> source)
    : source_(std::move(source)), block_(block_bytes), text_(max_utf8_per_unit * block_bytes) {}

eight_bit_reader::int_type eight_bit_reader::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  std::streamsize got = source_->sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
  if (got <= 0) return traits_type::eof();
  size_t produced = to_utf8(block_.data(), static_cast<size_t>(got), text_.data());
  setg(text_.data(), text_.data(), text_.data() + produced);
  return traits_type::to_int_type(*gptr());
}
