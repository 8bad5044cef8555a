#include "input/word_text_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "input/byte_order.h"
#include "input/cp1252.h"
#include "input/paragraph_marks.h"
#include "input/story_groups.h"

namespace {

// What a group mark in the document's own text becomes when the stream
// carries group headings: a control character that is dropped like it.
const char stray_group_mark = 0x1C;

// The paragraph mark character in a document's own text, and the control
// character it is delivered as when the text carries paragraph marks.
const char paragraph_mark_char = static_cast<char>(mark_delimiter);
const char stray_paragraph_mark = 0x0E;

// The bits that are clear in four UTF-16LE code units below 0x80, in
// memory order, so that a 64-bit word loaded from the text tests four units
// at once whatever the machine's byte order.
const unsigned char non_ascii_bytes[8] = {0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF};

// How many of the count UTF-16LE code units at wide, from the first, are
// below 0x80.
size_t ascii_run(const unsigned char *wide, size_t count) {
  uint64_t non_ascii;
  std::memcpy(&non_ascii, non_ascii_bytes, sizeof non_ascii);
  size_t n = 0;
  for (; count - n >= 8; n += 8) {
    uint64_t first, second;
    std::memcpy(&first, wide + 2 * n, sizeof first);
    std::memcpy(&second, wide + 2 * n + 8, sizeof second);
    if (((first | second) & non_ascii) != 0) break;
  }
  while (n < count && get_u16(wide + 2 * n) < 0x80) ++n;
  return n;
}

// Turns count UTF-16LE code units at wide into Windows-1252 bytes at out;
// the number of bytes produced. *after_high says whether the unit before
// the first was a lead surrogate, and is left saying it of the last.
size_t narrow(const unsigned char *wide, size_t count, char *out, bool *after_high_flag) {
  // A local copy of the flag: stores through out could otherwise alias it
  // and force it to memory on every character.
  bool after_high = *after_high_flag;
  size_t produced = 0;
  size_t i = 0;
  while (i < count) {
    // Most text is ASCII: whole runs of it are measured, then copied.
    size_t run = ascii_run(wide + 2 * i, count - i);
    if (run > 0) {
      for (size_t k = 0; k < run; ++k) out[produced + k] = static_cast<char>(wide[2 * (i + k)]);
      produced += run;
      i += run;
      after_high = false;
      if (i == count) break;
    }
    uint16_t c = get_u16(wide + 2 * i++);
    // A character beyond the first plane is one '?', not two.
    bool trail = c >= 0xDC00 && c <= 0xDFFF;
    if (!(trail && after_high)) out[produced++] = static_cast<char>(cp1252_from_unicode(c));
    after_high = c >= 0xD800 && c <= 0xDBFF;
  }
  *after_high_flag = after_high;
  return produced;
}

// The capital of the UTF-16 code unit c for the letters of the Latin-1,
// Greek and Cyrillic blocks; c itself otherwise.
uint16_t capital(uint16_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
      (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
    return static_cast<uint16_t>(c - 0x20);
  if (c == 0xFF) return 0x178;
  if (c >= 0x450 && c <= 0x45F) return static_cast<uint16_t>(c - 0x50);
  return c;
}

// Capitals of one-byte text: only the letters that are small letters in
// every Windows code page's Latin range, and those that Windows-1252 and
// Latin-1 keep at 0xE0 to 0xFE.
void capitalise_bytes(char *text, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint16_t up = capital(static_cast<unsigned char>(text[i]));
    if (up < 0x100) text[i] = static_cast<char>(up);
  }
}

void capitalise_wide(unsigned char *wide, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint16_t c = capital(get_u16(wide + 2 * i));
    wide[2 * i] = static_cast<unsigned char>(c & 0xFF);
    wide[2 * i + 1] = static_cast<unsigned char>(c >> 8);
  }
}

}  // namespace

word_text_reader::word_text_reader(std::unique_ptr<compound_file> file, compound_stream stream,
                                   std::vector<text_run> runs, bool marks_groups,
                                   std::u16string inserted, bool marks)
    : file_(std::move(file)),
      marks_groups_(marks_groups),
      stream_(std::move(stream)),
      runs_(std::move(runs)),
      buffer_(buffer_chars),
      wide_buffer_(2 * buffer_chars),
      inserted_(std::move(inserted)),
      marks_(marks) {}

size_t word_text_reader::read_wide(const text_run &run, size_t start, size_t count) {
  if (!run.inserted)
    return stream_.read(uint64_t{run.offset} + 2 * uint64_t{start}, wide_buffer_.data(),
                        2 * count) / 2;
  size_t from = size_t{run.offset} + start;
  if (from > inserted_.size()) return 0;
  if (count > inserted_.size() - from) count = inserted_.size() - from;
  for (size_t i = 0; i < count; ++i) {
    wide_buffer_[2 * i] = static_cast<unsigned char>(inserted_[from + i] & 0xFF);
    wide_buffer_[2 * i + 1] = static_cast<unsigned char>(inserted_[from + i] >> 8);
  }
  return count;
}

size_t word_text_reader::fill_from_run() {
  const text_run &run = runs_[run_];
  size_t want = run.chars - run_done_;
  if (want > buffer_chars) want = buffer_chars;
  if (want == 0) return 0;
  char *out = buffer_.data();
  if (run.literal != nullptr) {
    std::memcpy(out, run.literal + run_done_, want);
    run_done_ += static_cast<uint32_t>(want);
    return want;
  }
  if (!run.wide) {
    size_t got = stream_.read(uint64_t{run.offset} + run_done_,
                              reinterpret_cast<unsigned char *>(out), want);
    run_done_ += static_cast<uint32_t>(got);
    if (run.caps) capitalise_bytes(out, got);
    return got;
  }
  size_t got = read_wide(run, run_done_, want);
  run_done_ += static_cast<uint32_t>(got);
  if (run.caps) capitalise_wide(wide_buffer_.data(), got);
  size_t produced = narrow(wide_buffer_.data(), got, out, &after_high_);
  // A whole buffer of trailing surrogates would produce nothing; the caller
  // then simply asks again.
  if (produced == 0 && got > 0) return fill_from_run();
  return produced;
}

word_text_reader::int_type word_text_reader::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (run_ < runs_.size()) {
    size_t got = fill_from_run();
    const text_run &run = runs_[run_];
    if (marks_groups_ && run.literal == nullptr)
      std::replace(buffer_.data(), buffer_.data() + got, group_mark, stray_group_mark);
    if (marks_ && run.literal == nullptr && !run.inserted)
      std::replace(buffer_.data(), buffer_.data() + got, paragraph_mark_char, stray_paragraph_mark);
    if (got > 0) {
      setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
      return traits_type::to_int_type(*gptr());
    }
    if (run_done_ < runs_[run_].chars) {
      run_ = runs_.size();  // the file ended before the text did
      break;
    }
    ++run_;
    run_done_ = 0;
    after_high_ = false;
  }
  return traits_type::eof();
}
