#include "tokens/read_code.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "tokens/char_class.h"

code_reader::code_reader(std::istream &in)
    : source_(in.good() ? in.rdbuf() : nullptr), block_(new char[block_size]) {}

bool code_reader::refill() {
  if (source_ == nullptr) return false;
  std::streamsize got = source_->sgetn(block_.get(), static_cast<std::streamsize>(block_size));
  // A short block ends the input: the stream buffer is never asked again
  // once it has said end-of-file.
  if (got < static_cast<std::streamsize>(block_size)) source_ = nullptr;
  next_ = 0;
  end_ = got > 0 ? static_cast<size_t>(got) : 0;
  return end_ > 0;
}

int code_reader::read_code() {
  if (next_ == end_ && !refill()) return -1;
  int c = static_cast<unsigned char>(block_[next_++]);
  unsigned char code = char_class[c];
  if (code == CLASS_TEXT) return c;
  if (code == CC_CELL) {
    if ((next_ < end_ || refill()) && block_[next_] == 7) {
      ++next_;
      return CC_FLAG | CC_ROW;
    }
    return CC_FLAG | CC_CELL;
  }
  return CC_FLAG | code;
}

namespace {

// The top bit of each byte of x (eight bytes in memory order on a
// little-endian machine) that is a control byte, below 32: a byte is plain
// text when one of its top three bits is set, and the word shifted up by
// one and two places ORs those bits into each byte's top bit (what a shift
// carries over from the byte below lands in bits that are not looked at).
uint64_t control_bytes(uint64_t x) { return ~(x | x << 1 | x << 2) & 0x8080808080808080u; }

uint64_t word_at(const unsigned char *p) {
  uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

}  // namespace

void code_reader::take_text(std::string *text) {
  const unsigned char *block = reinterpret_cast<const unsigned char *>(block_.get());
  size_t start = next_;
  size_t p = start;
  if constexpr (std::endian::native == std::endian::little) {
    // Sixteen bytes a step, with one test for the sixteen.
    for (; end_ - p >= 16; p += 16) {
      uint64_t first = control_bytes(word_at(block + p));
      uint64_t second = control_bytes(word_at(block + p + 8));
      if ((first | second) == 0) continue;
      p += first != 0 ? std::countr_zero(first) / 8 : 8 + std::countr_zero(second) / 8;
      text->append(block_.get() + start, p - start);
      next_ = p;
      return;
    }
  }
  while (p < end_ && char_class[block[p]] == CLASS_TEXT) ++p;
  text->append(block_.get() + start, p - start);
  next_ = p;
}
