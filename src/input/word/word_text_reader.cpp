#include "input/word/word_text_reader.h"

#include <cstring>
#include <utility>

#include "input/base/byte_order.h"
#include "input/charsets/capitals.h"
#include "input/word/paragraph_marks.h"
#include "input/word/story_groups.h"
#include "input/base/utf8_append.h"

namespace {

// What a surrogate without its partner reads as.
constexpr char32_t replacement_unit = 0xFFFD;

// What a group mark in the document's own text becomes when the stream
// carries group headings: a control character that is dropped like it.
const char stray_group_mark = 0x1C;

// The most bytes of UTF-8 that one UTF-16 code unit of the text becomes: a
// symbol font's glyph may stand for a character beyond the first plane.
constexpr size_t max_utf8_per_wide_unit = 4;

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

// The character that the UTF-16 code unit c (no surrogate) at main-stream
// position fc stands for, as utf8_from_utf16 reads it.
char32_t read_unit(char16_t c, glyph_finder *glyphs, uint32_t fc) {
  if (c < 0xF020 || c > 0xF0FF) return c;
  return unicode_in_font(glyphs != nullptr ? glyphs->at(fc) : glyph_set::symbol, c);
}

bool is_lead_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_trail_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Turns count UTF-16LE code units at wide into UTF-8 at out (room for
// max_utf8_per_wide_unit bytes a unit, and one unit more); the number of bytes
// produced. *lead holds a lead surrogate that waits for its trail (0: none)
// from the units before, and is left holding one that the last unit leaves
// waiting. A surrogate without its partner becomes U+FFFD. The characters
// of symbol fonts, which Word keeps at U+F020 to U+F0FF, become the
// characters they show in the font that glyphs finds for their main-stream
// position (the units lie from fc on), or in the Symbol font without
// glyphs.
size_t utf8_from_utf16(const unsigned char *wide, size_t count, char *out, char16_t *lead,
                       glyph_finder *glyphs, uint32_t fc) {
  // A local copy of the waiting surrogate: stores through out could
  // otherwise alias it and force it to memory on every character.
  char16_t waiting = *lead;
  size_t produced = 0;
  size_t i = 0;
  while (i < count) {
    if (waiting == 0) {
      // Most text is ASCII: whole runs of it are measured, then copied.
      size_t run = ascii_run(wide + 2 * i, count - i);
      for (size_t k = 0; k < run; ++k) out[produced + k] = static_cast<char>(wide[2 * (i + k)]);
      produced += run;
      i += run;
      if (i == count) break;
    }
    char16_t c = get_u16(wide + 2 * i++);
    if (waiting != 0) {
      char16_t first = waiting;
      waiting = 0;
      if (is_trail_surrogate(c)) {
        char32_t joined = 0x10000 + ((char32_t{first} - 0xD800) << 10) + (c - 0xDC00);
        produced += put_utf8(joined, out + produced);
        continue;
      }
      produced += put_utf8(replacement_unit, out + produced);
    }
    if (is_lead_surrogate(c)) {
      waiting = c;
    } else {
      char32_t shown =
          is_trail_surrogate(c) ? replacement_unit : read_unit(c, glyphs, fc + 2 * (i - 1));
      produced += put_utf8(shown, out + produced);
    }
  }
  *lead = waiting;
  return produced;
}

// Turns count 16-bit units at wide, Word 6/95 text in its extended
// character set lying from main-stream position fc on, into UTF-8 at out
// (room for max_utf8_per_wide_unit bytes a unit); the number of bytes
// produced. A unit below 0x3000 is the one-byte character of its low byte,
// a higher one the double-byte character of its two bytes, high byte first,
// both read by decoder in the code page of the text where they lie; where
// the two bytes read as two characters, the first stands for the unit.
size_t utf8_from_extended(const unsigned char *wide, size_t count, uint32_t fc,
                          byte_text_decoder *decoder, char *out) {
  const uint16_t double_byte_units = 0x3000;
  char one[3 * max_utf8_per_unit];
  size_t produced = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint16_t unit = get_u16(wide + 2 * i);
    if (unit < 0x80) {
      out[produced++] = static_cast<char>(unit);
      continue;
    }
    const unsigned char bytes[2] = {static_cast<unsigned char>(unit >> 8),
                                    static_cast<unsigned char>(unit & 0xFF)};
    const bool pair = unit >= double_byte_units;
    size_t got = decoder->decode(pair ? bytes : bytes + 1, pair ? 2 : 1,
                                 fc + 2 * static_cast<uint32_t>(i), one);
    size_t first = got == 0 ? 0 : 1;
    while (first < got && (static_cast<unsigned char>(one[first]) & 0xC0) == 0x80) ++first;
    std::memcpy(out + produced, one, first);
    produced += first;
  }
  return produced;
}

// Replaces each byte from among the count bytes at text by to. Such bytes
// are rare: memchr skips the text between them many bytes at a time.
void replace_byte(char *text, size_t count, char from, char to) {
  char *end = text + count;
  while (char *p = static_cast<char *>(std::memchr(text, from, static_cast<size_t>(end - text)))) {
    *p = to;
    text = p + 1;
  }
}

}  // namespace

word_text_reader::word_text_reader(std::unique_ptr<compound_file> file,
                                   std::shared_ptr<const word_source> doc, edited_runs runs,
                                   bool marks_groups,
                                   std::unique_ptr<byte_text_decoder> byte_decoder, bool marks,
                                   glyph_finder glyphs)
    : file_(std::move(file)),
      marks_groups_(marks_groups),
      doc_(std::move(doc)),
      stream_(doc_->main),
      runs_(std::move(runs)),
      byte_decoder_(std::move(byte_decoder)),
      buffer_(new char[max_utf8_per_wide_unit * (buffer_chars + 1)]),
      raw_buffer_(new unsigned char[2 * buffer_chars]),
      marks_(marks),
      glyphs_(std::move(glyphs)) {}

size_t word_text_reader::read_wide(size_t start, size_t count) {
  if (!run_.inserted)
    return stream_.read(uint64_t{run_.offset} + 2 * uint64_t{start}, raw_buffer_.get(),
                        2 * count) / 2;
  size_t from = size_t{run_.offset} + start;
  if (from > inserted_.size()) return 0;
  if (count > inserted_.size() - from) count = inserted_.size() - from;
  for (size_t i = 0; i < count; ++i) {
    raw_buffer_[2 * i] = static_cast<unsigned char>(inserted_[from + i] & 0xFF);
    raw_buffer_[2 * i + 1] = static_cast<unsigned char>(inserted_[from + i] >> 8);
  }
  return count;
}

size_t word_text_reader::fill_from_run() {
  const text_run &run = run_;
  size_t want = run.chars - run_done_;
  if (want > buffer_chars) want = buffer_chars;
  if (want == 0) return 0;
  char *out = buffer_.get();
  if (run.literal != nullptr) {
    std::memcpy(out, run.literal + run_done_, want);
    run_done_ += static_cast<uint32_t>(want);
    return want;
  }
  if (!run.wide) {
    uint32_t offset = run.offset + run_done_;
    size_t got = stream_.read(offset, raw_buffer_.get(), want);
    run_done_ += static_cast<uint32_t>(got);
    size_t produced = byte_decoder_->decode(raw_buffer_.get(), got, offset, out);
    // Capitals are taken of the characters, never of the bytes: a byte's
    // letter depends on the code page, and in a double-byte code page it
    // may be half of another character.
    return run.caps ? capitalise_utf8(out, produced) : produced;
  }
  const uint32_t fc = run.offset + 2 * run_done_;
  size_t got = read_wide(run_done_, want);
  run_done_ += static_cast<uint32_t>(got);
  if (doc_->extended && !run.inserted) {
    size_t produced = utf8_from_extended(raw_buffer_.get(), got, fc, byte_decoder_.get(), out);
    return run.caps ? capitalise_utf8(out, produced) : produced;
  }
  if (run.caps) capitalise_utf16le(raw_buffer_.get(), got);
  // Inserted characters lie in no font of the stream: a symbol among them
  // was read in its font when it was put in.
  glyph_finder *glyphs = run.inserted ? nullptr : &glyphs_;
  size_t produced = utf8_from_utf16(raw_buffer_.get(), got, out, &lead_, glyphs, fc);
  // A buffer that holds only a lead surrogate produces nothing; the caller
  // then simply asks again.
  if (produced == 0 && got > 0) return fill_from_run();
  return produced;
}

word_text_reader::int_type word_text_reader::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (!ended_) {
    if (!has_run_) {
      has_run_ = runs_.next(&run_, &inserted_);
      run_done_ = 0;
      if (!has_run_) break;
    }
    size_t got = fill_from_run();
    if (got == 0 && lead_ != 0) {
      // A run that ends on a lead surrogate: its partner never comes.
      got = put_utf8(replacement_unit, buffer_.get());
      lead_ = 0;
    }
    if (marks_groups_ && run_.literal == nullptr)
      replace_byte(buffer_.get(), got, group_mark, stray_group_mark);
    if (marks_ && run_.literal == nullptr && !run_.inserted)
      replace_byte(buffer_.get(), got, paragraph_mark_char, stray_paragraph_mark);
    if (got > 0) {
      setg(buffer_.get(), buffer_.get(), buffer_.get() + got);
      return traits_type::to_int_type(*gptr());
    }
    if (run_done_ < run_.chars) break;  // the file ended before the text did
    has_run_ = false;
  }
  ended_ = true;
  return traits_type::eof();
}
