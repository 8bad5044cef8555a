// The document text filter for Word files: finds where the running text
// starts, passes text through, drops binary stretches, recovers long
// readable runs found inside them, decides where the text ends and
// normalises line ends. Text stored two bytes per character (low byte
// first, high byte zero) is delivered as its low bytes.
#pragma once

#include <cstdint>

#include "input/filter/junk_filter.h"

// The values that steer the filter. The defaults suit Word documents.
struct filter_tuning {
  int min_zero_gap = 16;          // zero bytes in a row that make a gap before text
  int min_ff_gap = 30;            // 0xFF bytes in a row that make a gap (with ff_gaps)
  int max_candidate_junk = 10;    // non-text bytes a text candidate may hold
  int need_one_byte = 30;         // text characters after its first byte that confirm
                                  // a one-byte candidate
  int need_two_byte = 40;         // characters and zero bytes after its first byte that
                                  // confirm a two-byte candidate
  int min_run = 30;               // text characters in a row that end a search;
                                  // kept within 1..max_run
  std::int64_t end_search_bytes = 4500;  // bytes searched after which the text ends...
  std::int64_t end_min_text = 500;       // ...once more than this many were written
  bool strict_pairs = true;       // two-byte search: every character needs its zero byte
  bool ff_gaps = true;            // runs of 0xFF bytes also make a gap

  static constexpr int max_run = 64;  // capacity of the run buffer
};

class word_junk_filter : public junk_filter {
 public:
  // Filters the bytes of source from its current position on.
  explicit word_junk_filter(std::shared_ptr<std::istream> source,
                            const filter_tuning &tuning = filter_tuning());

 protected:
  // Delivers the next chunk of filtered text: returns its first character
  // and leaves the rest in the read area, or end-of-file.
  int_type underflow() override;

  // Locates the text: returns the number of bytes now at the front of the
  // work buffer, the first of which starts the text; 0 when the document
  // ended without text.
  int skip_to_start();

  // Runs the filter over len bytes at data (in the work buffer) and writes
  // what it delivers from out on, in place. REQUIRES: out <= data, and while
  // a search is under way out + run length + 1 <= data, so that writing a
  // recovered run never overtakes the bytes still to be examined. Returns
  // the characters written.
  int filter_junk(char *data, int len, char *out);

 private:
  enum class phase { not_located, located, filtering };
  enum class kind { none, one_byte, two_byte };
  enum class filter_state { text, text_pair, search, search_pair, finished };

  // Reads and filters the next chunk into the front of the work buffer,
  // a held character first; returns its length.
  int next_chunk();
  // Merges line ends in the first len characters of the work buffer and
  // holds back a trailing CR or LF; returns the characters left.
  int normalise_line_ends(int len);

  const filter_tuning tuning_;

  char run_[filter_tuning::max_run];  // text characters collected in a search
  int run_length_ = 0;                // characters in run_
  char held_char_ = 0;                // a CR or LF held back from the last chunk
  bool holding_ = false;              // whether held_char_ is held
  phase phase_ = phase::not_located;
  kind text_kind_ = kind::none;
  filter_state state_ = filter_state::text;
  std::int64_t text_written_ = 0;  // characters written from the text state
  std::int64_t search_bytes_ = 0;  // bytes searched since the text was last left
};
