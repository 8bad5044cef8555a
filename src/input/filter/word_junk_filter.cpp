// The document text filter for Word files.
#include "input/filter/word_junk_filter.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Whether byte c is readable text for locating and searching: printable
// ASCII, CR, TAB or LF. Bytes from 0x80 up are not.
bool is_text_char(unsigned char c) {
  return (c >= 0x20 && c <= 0x7E) || c == '\r' || c == '\t' || c == '\n';
}

// The marker written in front of a run recovered from binary data.
constexpr char run_marker = 0x7F;

// The tuning with a run length that fits the run buffer.
filter_tuning fitted(filter_tuning tuning) {
  tuning.min_run = std::clamp(tuning.min_run, 1, filter_tuning::max_run);
  return tuning;
}

}  // namespace

word_junk_filter::word_junk_filter(std::shared_ptr<std::istream> source_stream,
                                   const filter_tuning &tuning)
    : tuning_(fitted(tuning)) {
  source = std::move(source_stream);
}

word_junk_filter::int_type word_junk_filter::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    if (source == nullptr) return traits_type::eof();
    int length = next_chunk();
    if (length == 0) {
      if (state_ == filter_state::finished || source_exhausted()) return traits_type::eof();
      continue;
    }
    length = normalise_line_ends(length);
    if (length == 0) continue;
    setg(buffer, buffer, buffer + length);
    return traits_type::to_int_type(buffer[0]);
  }
}

int word_junk_filter::next_chunk() {
  if (phase_ == phase::not_located) {
    const int found = skip_to_start();
    phase_ = phase::located;
    if (found == 0) {
      state_ = filter_state::finished;
      return 0;
    }
    const int length = __fill(buffer, found, 0, 0);
    text_written_ = 0;
    const int written = filter_junk(buffer, length, buffer);
    phase_ = phase::filtering;
    return written;
  }
  const char held = held_char_;
  const int lead = holding_ ? 1 : 0;
  holding_ = false;
  if (state_ == filter_state::finished) {
    buffer[0] = held;
    return lead;
  }
  // A run being collected is written as the marker and the whole run once it
  // is complete; the gap keeps that output from overtaking the bytes read.
  // A run is shorter than min_run, so the held character and the gap fit
  // the work buffer (every other refill keeps at most what the buffer held).
  static_assert(1 + filter_tuning::max_run + 1 <= buffer_size, "a refill's gap fits the buffer");
  const bool searching = state_ == filter_state::search || state_ == filter_state::search_pair;
  const int gap = searching ? run_length_ + 1 : 0;
  const int length = __fill(&held, lead, gap, 0) - lead;
  return lead + filter_junk(buffer + lead + gap, length, buffer + lead);
}

int word_junk_filter::normalise_line_ends(int length) {
  int kept = 0;
  for (int i = 0; i < length; ++i) {
    const char c = buffer[i];
    // BEL, LF and CR are the only bytes up to CR that merge.
    if (static_cast<unsigned char>(c) <= '\r' && kept > 0) {
      char &last = buffer[kept - 1];
      if (c == '\n' && last == '\r') continue;
      if ((c == '\r' && last == '\n') || (c == '\a' && last == '\r')) {
        last = c;
        continue;
      }
    }
    buffer[kept++] = c;
  }
  const char last = buffer[kept - 1];
  if (length > 1 && (last == '\r' || last == '\n')) {
    held_char_ = last;
    holding_ = true;
    --kept;
  }
  return kept;
}

int word_junk_filter::skip_to_start() {
  enum class locate { gap, pair, collect };
  locate state = locate::gap;
  int zero_run = 0;
  int ff_run = 0;
  int first = 0;   // where the candidate starts in the buffer
  int count = 0;   // bytes counted towards confirming it
  int junk = 0;    // non-text bytes in it
  int needed = 0;  // count that confirms it
  text_kind_ = kind::none;
  int length = __fill(nullptr, 0, 0, 0);
  int pos = 0;
  for (;;) {
    if (pos == length) {
      // Keep the candidate collected so far; a gap carries only its counts.
      const int keep = state == locate::gap ? 0 : length - first;
      length = __fill(buffer + first, keep, 0, 0);
      first = 0;
      pos = keep;
      if (pos == length) return 0;
    }
    const auto c = static_cast<unsigned char>(buffer[pos++]);
    if (state == locate::gap) {
      if (c == 0xFF || c == 0) {
        // Gaps are long: take the whole run of this byte in one sweep.
        const int start = pos - 1;
        pos = static_cast<int>(std::find_if(buffer + pos, buffer + length,
                                            [c](char b) { return b != static_cast<char>(c); }) -
                               buffer);
        int &run = c == 0 ? zero_run : ff_run;
        run = std::min(run + (pos - start), c == 0 ? tuning_.min_zero_gap : tuning_.min_ff_gap);
        (c == 0 ? ff_run : zero_run) = 0;
      } else if (zero_run >= tuning_.min_zero_gap ||
                 (tuning_.ff_gaps && ff_run >= tuning_.min_ff_gap)) {
        first = pos - 1;
        count = 0;
        junk = 0;
        text_kind_ = kind::none;
        state = locate::pair;
      } else {
        zero_run = 0;
        ff_run = 0;
      }
      continue;
    }
    if (state == locate::pair && c == 0 && text_kind_ != kind::one_byte) {
      if (text_kind_ == kind::none) {
        text_kind_ = kind::two_byte;
        needed = tuning_.need_two_byte;
        state = locate::collect;
      }
      ++count;
    } else {
      if (state == locate::pair && text_kind_ == kind::none) {
        text_kind_ = kind::one_byte;
        needed = tuning_.need_one_byte;
        state = locate::collect;
      }
      if (is_text_char(c)) {
        ++count;
        if (text_kind_ == kind::two_byte) state = locate::pair;
      } else if (c == 0 || ++junk > tuning_.max_candidate_junk) {
        text_kind_ = kind::none;
        zero_run = c == 0 ? 1 : 0;
        ff_run = c == 0xFF ? 1 : 0;
        state = locate::gap;
        continue;
      } else {
        continue;
      }
    }
    if (count >= needed) {
      const int found = length - first;
      std::memmove(buffer, buffer + first, found);
      return found;
    }
  }
}

int word_junk_filter::filter_junk(char *data, int length, char *out) {
  const bool two_byte = text_kind_ == kind::two_byte;
  const char *in = data;
  const char *const end = data + length;
  char *written = out;

  // Counts one searched byte; true when that ends the text.
  auto search_ends_text = [this]() {
    return ++search_bytes_ == tuning_.end_search_bytes && text_written_ > tuning_.end_min_text;
  };
  auto leave_text = [this]() {
    run_length_ = 0;
    search_bytes_ = 0;
    state_ = filter_state::search;
  };
  // A byte examined in a search: collects runs and writes a complete one.
  auto search_byte = [&](unsigned char c) {
    if (!is_text_char(c)) {
      run_length_ = 0;
      return;
    }
    run_[run_length_++] = static_cast<char>(c);
    if (two_byte) state_ = filter_state::search_pair;
    if (run_length_ == tuning_.min_run) {
      *written++ = run_marker;
      std::memcpy(written, run_, run_length_);
      written += run_length_;
      run_length_ = 0;
      state_ = two_byte ? filter_state::text_pair : filter_state::text;
    }
  };

  while (in < end) {
    switch (state_) {
      case filter_state::text:
        if (two_byte) {
          const char c = *in++;
          if (c == 0) {
            leave_text();
          } else {
            *written++ = c;
            ++text_written_;
            state_ = filter_state::text_pair;
          }
        } else {
          const char *const start = in;
          while (in < end && *in != 0) *written++ = *in++;
          text_written_ += in - start;
          if (in < end) {
            ++in;
            leave_text();
          }
        }
        break;
      case filter_state::text_pair:
        if (*in++ == 0) {
          state_ = filter_state::text;
        } else {
          leave_text();
        }
        break;
      case filter_state::search:
        if (search_ends_text()) {
          state_ = filter_state::finished;
          break;
        }
        search_byte(static_cast<unsigned char>(*in++));
        break;
      case filter_state::search_pair: {
        const auto c = static_cast<unsigned char>(*in++);
        if (search_ends_text()) {
          state_ = filter_state::finished;
        } else if (tuning_.strict_pairs) {
          if (c != 0) run_length_ = 0;
          state_ = filter_state::search;
        } else if (c != 0) {
          if (search_ends_text()) {
            state_ = filter_state::finished;
          } else {
            search_byte(c);
          }
        }
        break;
      }
      case filter_state::finished:
        return static_cast<int>(written - out);
    }
  }
  return static_cast<int>(written - out);
}
