#include "input/word_text_reader.h"

#include <utility>

#include "input/byte_order.h"
#include "input/cp1252.h"

word_text_reader::word_text_reader(std::unique_ptr<compound_file> file, compound_stream stream,
                                   std::vector<text_run> runs)
    : file_(std::move(file)),
      stream_(std::move(stream)),
      runs_(std::move(runs)),
      buffer_(buffer_chars),
      wide_buffer_(2 * buffer_chars) {}

size_t word_text_reader::fill_from_run() {
  const text_run &run = runs_[run_];
  size_t want = run.chars - run_done_;
  if (want > buffer_chars) want = buffer_chars;
  if (want == 0) return 0;
  char *out = buffer_.data();
  if (!run.wide) {
    size_t got = stream_.read(uint64_t{run.offset} + run_done_,
                              reinterpret_cast<unsigned char *>(out), want);
    run_done_ += static_cast<uint32_t>(got);
    return got;
  }
  size_t got = stream_.read(uint64_t{run.offset} + 2 * uint64_t{run_done_}, wide_buffer_.data(),
                            2 * want) / 2;
  run_done_ += static_cast<uint32_t>(got);
  size_t produced = 0;
  // A local copy of the flag: stores through out could otherwise alias the
  // member and force it to memory on every character.
  bool after_high = after_high_;
  const unsigned char *wide = wide_buffer_.data();
  for (size_t i = 0; i < got; ++i) {
    uint16_t c = get_u16(wide + 2 * i);
    if (c < 0x80) {  // most text: the byte itself, and no surrogate
      out[produced++] = static_cast<char>(c);
      after_high = false;
      continue;
    }
    // A character beyond the first plane is one '?', not two.
    bool trail = c >= 0xDC00 && c <= 0xDFFF;
    if (!(trail && after_high)) out[produced++] = static_cast<char>(cp1252_from_unicode(c));
    after_high = c >= 0xD800 && c <= 0xDBFF;
  }
  after_high_ = after_high;
  // A whole buffer of trailing surrogates would produce nothing; the caller
  // then simply asks again.
  if (produced == 0 && got > 0) return fill_from_run();
  return produced;
}

word_text_reader::int_type word_text_reader::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (run_ < runs_.size()) {
    size_t got = fill_from_run();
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
