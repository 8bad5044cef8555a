#include "tokens/read_code.h"

#include "tokens/char_class.h"

code_reader::code_reader(std::istream &in)
    : source_(in.good() ? in.rdbuf() : nullptr), block_(block_size) {}

bool code_reader::refill() {
  if (source_ == nullptr) return false;
  std::streamsize got = source_->sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
  // A short block ends the input: the stream buffer is never asked again
  // once it has said end-of-file.
  if (got < static_cast<std::streamsize>(block_.size())) source_ = nullptr;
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

// Whether the eight bytes at p are all plain text. CLASS_TEXT is the only
// class with every bit set, so the classes of the eight AND to it only when
// each of them is text; testing eight at once keeps long runs cheap.
bool eight_plain(const unsigned char *p) {
  unsigned char all = CLASS_TEXT;
  for (int k = 0; k < 8; ++k) all &= char_class[p[k]];
  return all == CLASS_TEXT;
}

}  // namespace

void code_reader::take_text(std::string *text) {
  const unsigned char *block = reinterpret_cast<const unsigned char *>(block_.data());
  size_t start = next_;
  size_t p = start;
  while (end_ - p >= 8 && eight_plain(block + p)) p += 8;
  while (p < end_ && char_class[block[p]] == CLASS_TEXT) ++p;
  text->append(block_.data() + start, p - start);
  next_ = p;
}
