#include "util/fill.h"

#include <cstring>

namespace {

// The output of one fill. Where words are separated by a single space in
// the text, the output repeats the text; such stretches are held back and
// appended whole, instead of a word and a space at a time.
class fill_output {
 public:
  explicit fill_output(std::string *out) : out_(out) {}

  // Appends the length characters at word, after a space when space.
  void add_word(const char *word, long length, bool space) {
    if (space && word - 1 == held_end_ && word[-1] == ' ') {
      held_end_ = word + length;
      return;
    }
    flush();
    if (space) out_->push_back(' ');
    held_start_ = word;
    held_end_ = word + length;
  }

  // Appends the n characters at s.
  void add(const char *s, size_t n) {
    flush();
    out_->append(s, n);
  }

  // Appends the stretch held back; called once more after the last word.
  void flush() {
    if (held_end_ != held_start_) out_->append(held_start_, held_end_ - held_start_);
    held_start_ = held_end_ = nullptr;
  }

 private:
  std::string *out_;
  const char *held_start_ = nullptr;  // the stretch of text not yet appended
  const char *held_end_ = nullptr;
};

}  // namespace

void fill_into(std::string *out, const char *text, const char *brk, const char *nl, int width,
               int offset) {
  const size_t brk_length = std::strlen(brk);
  const size_t nl_length = std::strlen(nl);
  // Room for the text and a line end every few dozen characters at once: a
  // long text is not copied as its storage grows.
  const size_t length = std::strlen(text);
  out->reserve(out->size() + length + length / 32 * (brk_length > nl_length ? brk_length : nl_length));
  fill_output filled(out);
  long room = static_cast<long>(width) - offset;
  bool pending_space = false;
  const char *word = text;
  for (const char *p = text;; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // Nearly every character lies above the space: one test passes it.
    if (c > ' ' || (c != ' ' && c != '\n' && c != '\0')) continue;
    long length = p - word;
    // The test is made even for an empty word: a full line with a space
    // pending is broken before the next word or the end.
    if (length + (pending_space ? 1 : 0) > room) {
      filled.add(brk, brk_length);
      room = width;
      pending_space = false;
    }
    if (length > 0) {
      filled.add_word(word, length, pending_space);
      room -= length + (pending_space ? 1 : 0);
      pending_space = true;
    }
    if (c == '\n') {
      filled.add(nl, nl_length);
      room = width;
      pending_space = false;
    }
    if (c == '\0') break;
    word = p + 1;
  }
  filled.flush();
}

tblock *fill_text(const char *text, const char *brk, const char *nl, int width, int offset) {
  std::string filled;
  fill_into(&filled, text, brk, nl, width, offset);
  tblock *block = new tblock;
  block->add_text(filled.data(), static_cast<int>(filled.size()));
  return block;
}
