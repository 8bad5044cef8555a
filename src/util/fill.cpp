#include "util/fill.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "util/display_width.h"
#include "util/output_encoding.h"

namespace {

// The output of one fill. Where words are separated by a single space in
// the text, the output repeats the text; such stretches are held back and
// appended whole, instead of a word and a space at a time.
class fill_output {
 public:
  explicit fill_output(std::string *out) : out_(out) {}

  // Appends the length characters at word, after gap spaces.
  void add_word(const char *word, long length, long gap) {
    if (gap == 1 && word - 1 == held_end_ && word[-1] == ' ') {
      held_end_ = word + length;
      return;
    }
    flush();
    if (gap == 1) out_->push_back(' ');
    else if (gap > 1) out_->append(static_cast<size_t>(gap), ' ');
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

// The first byte at or after p that is a space or below (a space, a tab, a
// line feed, the NUL at end, or another control character, which belongs to
// a word); the bytes passed are ORed into *seen, whose top bits then tell
// whether the word holds a byte beyond ASCII. On a little-endian machine
// eight bytes are tested at a time, with one branch for the eight instead
// of one for each byte, whose outcome at a word's end no processor
// predicts: in (x - 0x21 in each byte) & ~x & (0x80 in each byte) the
// lowest marked byte is the first below 0x21 (a byte is marked only when it
// is below 0x21 or a lower byte borrowed from it, and only bytes below 0x21
// borrow), and the lowest byte is the first in memory.
const char *next_low_byte(const char *p, const char *end, uint64_t *seen) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t ones = 0x0101010101010101u;
    while (end - p >= 8) {
      uint64_t x;
      std::memcpy(&x, p, sizeof x);
      uint64_t low = (x - ones * 0x21) & ~x & (ones * 0x80);
      if (low != 0) {
        int passed = std::countr_zero(low) / 8;
        if (passed > 0) *seen |= x << (64 - 8 * passed);
        return p + passed;
      }
      *seen |= x;
      p += 8;
    }
  }
  while (static_cast<unsigned char>(*p) > ' ') *seen |= static_cast<unsigned char>(*p++);
  return p;
}

// The length of a prefix of the n bytes at p in which every byte is a
// single-column character or a single space; it ends at the first control
// byte (a line feed among them), the second of two spaces, or byte beyond
// ASCII unless high_ok, or possibly a little before. Eight bytes are
// tested at a time as in next_low_byte: with b the bytes at or below ASCII,
// (x - k in each byte) & b marks each byte below k, and may mark a byte
// just above k right after one below. A mark too many only ends the prefix
// early; the first byte that ends it is always marked.
size_t plain_prefix(const char *p, size_t n, bool high_ok) {
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t ones = 0x0101010101010101u, highs = ones * 0x80;
    const uint64_t high_mask = high_ok ? 0 : highs;
    uint64_t low_before = 0;  // 0x80 in the lowest byte when the byte before was marked low
    for (; n - i >= 8; i += 8) {
      uint64_t x;
      std::memcpy(&x, p + i, sizeof x);
      uint64_t ascii = ~x & highs;
      uint64_t controls = (x - ones * ' ') & ascii;
      uint64_t low = (x - ones * (' ' + 1)) & ascii;  // spaces and controls
      uint64_t stops = controls | (low & ((low << 8) | low_before)) | (x & high_mask);
      if (stops != 0) return i + std::countr_zero(stops) / 8;
      low_before = low >> 56;
    }
    // The last few bytes are tested in the eight that end at n, the bytes
    // before i left out of the marks (a borrow from them may mark one more).
    if (i < n && n >= 8) {
      uint64_t x;
      std::memcpy(&x, p + n - 8, sizeof x);
      uint64_t ascii = ~x & highs;
      uint64_t controls = (x - ones * ' ') & ascii;
      uint64_t low = (x - ones * (' ' + 1)) & ascii;
      uint64_t stops = (controls | (low & (low << 8)) | (x & high_mask)) & (~uint64_t{0} << (8 * (i + 8 - n)));
      return stops != 0 ? n - 8 + std::countr_zero(stops) / 8 : n;
    }
  }
  for (; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (c < ' ' || (c >= 0x80 && !high_ok) || (c == ' ' && i > 0 && p[i - 1] == ' ')) return i;
  }
  return n;
}

// The length of the words at word (up to end, the end of the text) that
// fit in room columns whole: the longest stretch of them, single spaces
// between them and every byte a column (beyond ASCII too when high_ok),
// that ends at a space or at the end of the text. 0 when the first word
// does not fit, or is no such word. Sets *full when the word after them
// is known not to fit: it has at least as many plain bytes as are left.
long fitting_words(const char *word, const char *end, long room, bool high_ok, bool *full) {
  *full = false;
  if (room <= 0 || word == end || *word == ' ') return 0;
  const long left = end - word;
  const long plain = static_cast<long>(plain_prefix(word, left < room + 1 ? left : room + 1, high_ok));
  if (plain == left && left <= room && word[left - 1] != ' ') return left;
  *full = plain == room + 1;
  for (long i = plain - 1; i > 0; --i)
    if (word[i] == ' ') return i;
  return 0;
}

// Whether a byte ORed into seen had its top bit set.
bool beyond_ascii(uint64_t seen) { return (seen & 0x8080808080808080u) != 0; }

// Tab stops stand every tab_stop columns from the start of the lines.
const long tab_stop = 8;

// The first tab stop after column.
long next_tab_stop(long column) { return (column / tab_stop + 1) * tab_stop; }

// The bytes up to a space that end a word, as bits by byte value: a space, a
// tab, a line feed and the NUL at the end.
constexpr uint64_t word_ends = uint64_t{1} << ' ' | uint64_t{1} << '\t' | uint64_t{1} << '\n' | 1;

}  // namespace

void fill_into(std::string *out, std::string_view text, std::string_view brk,
               std::string_view nl, int width, int offset) {
  // Room for the text and a line end every few dozen characters at once: a
  // long text is not copied as its storage grows.
  const size_t length = text.size();
  out->reserve(out->size() + length + length / 32 * std::max(brk.size(), nl.size()));
  fill_output filled(out);
  // 8-bit output takes a column a byte; UTF-8 output is measured.
  const bool bytes_are_columns = current_output_encoding() == ENCODING_8BIT;
  // The line holds nothing while room is the whole width (an offset fills
  // part of the first line).
  long room = static_cast<long>(width) - offset;
  bool pending_space = false;  // a word ended and a space may follow it
  long stop = -1;              // the column a tab sends the next word to, or -1
  const char *word = text.data();
  const char *end = word + length;
  uint64_t seen = 0;  // the bytes of the word so far, ORed
  bool line_full = false;  // the next word is known not to fit on the line
  for (const char *p = text.data();; ++p) {
    // Where the next words fit on the line as they stand in the text, they
    // are taken whole, as the word-by-word steps below would take them; a
    // line found full is broken here when its next word fits on the next.
    // A word that a tab moves is taken by the steps below.
    if (p == word && stop < 0) {
      bool full;
      long taken = fitting_words(word, end, line_full ? width : room - (pending_space ? 1 : 0),
                                 bytes_are_columns, &full);
      if (taken > 0) {
        if (line_full) {
          filled.add(brk.data(), brk.size());
          room = width;
          pending_space = false;
        }
        filled.add_word(word, taken, pending_space);
        room -= taken + (pending_space ? 1 : 0);
        pending_space = true;
        line_full = full;
        if (word + taken == end) break;
        p = word + taken;
        word = p + 1;
        continue;
      }
      line_full = false;
    }
    p = next_low_byte(p, end, &seen);
    unsigned char c = static_cast<unsigned char>(*p);
    if ((word_ends >> c & 1) == 0) continue;
    long length = p - word;
    long columns = bytes_are_columns || !beyond_ascii(seen) ? length : utf8_columns(word, length);
    seen = 0;
    // The white space before the word: one space, or to the tab stop. The
    // test is made even for an empty word, with the white space counted as
    // one column: a full line with a space pending is broken before the
    // next word or the end. A line that holds nothing is never broken: the
    // white space that does not fit on it is dropped, and a word longer
    // than the line overruns it.
    long gap = pending_space;
    if (stop >= 0) gap = length > 0 ? stop - (width - room) : 1;
    if (columns + gap > room) {
      if (room != width) {
        filled.add(brk.data(), brk.size());
        room = width;
      }
      pending_space = false;
      stop = -1;
      gap = 0;
    }
    if (length > 0) {
      filled.add_word(word, length, gap);
      room -= columns + gap;
      pending_space = true;
      stop = -1;
    }
    if (c != ' ') {
      if (c == '\t') {
        stop = next_tab_stop(stop >= 0 ? stop : width - room);
      } else if (c == '\n') {
        filled.add(nl.data(), nl.size());
        room = width;
        pending_space = false;
        stop = -1;
      } else {
        break;
      }
    }
    word = p + 1;
  }
  filled.flush();
}
