// Which bytes of a Word document's main stream make up the text that is
// delivered: the main text, then the footnotes, then the endnotes.
#pragma once

#include <cstdint>
#include <vector>

#include "input/word/piece_table.h"
#include "input/word/word_fib.h"

// chars characters stored from byte offset in the main stream, one byte a
// character, or two (UTF-16LE) when wide; the first is the document's
// character cp. A run with literal set delivers its chars characters from
// there instead. An inserted run's characters are not in the stream but in
// the text the reader keeps of its own (UTF-16, offset counting code units);
// a capitalised run is delivered in capitals.
struct text_run {
  uint32_t offset = 0;
  uint32_t chars = 0;
  bool wide = false;
  const char *literal = nullptr;
  uint32_t cp = 0;
  bool inserted = false;
  bool caps = false;
};

// The text of a document that is not fast-saved, read without a piece
// table: every character counted in the FIB, stored in order from fc_min,
// one byte a character or two when wide. The piece is cut short where
// stream_size ends it; it is empty when fc_min lies beyond the stream.
text_piece contiguous_text(const word_fib &fib, bool wide, uint32_t stream_size);

// Appends to *out the runs that hold characters [from, to), as far as the
// pieces cover them; false when a run would reach past stream_size bytes.
bool append_range_runs(const std::vector<text_piece> &pieces, uint64_t from, uint64_t to,
                       uint32_t stream_size, std::vector<text_run> *out);

// Where each part of the document starts: starts[i] is the first character
// of part i (CCP_TEXT to CCP_HDR_TXBX), starts[8] the end of the last.
void part_starts(const word_fib &fib, uint64_t starts[9]);

// Fills *out with the runs that hold the main text (characters 0 to the
// main text's count), the footnote text and the endnote text, in that order.
// False when the pieces do not cover the main text, a run would reach past
// stream_size bytes, or the runs together hold more than stream_size bytes
// (pieces that repeat the same bytes); notes beyond the pieces are left out.
bool plan_text_runs(const word_fib &fib, const std::vector<text_piece> &pieces,
                    uint32_t stream_size, std::vector<text_run> *out);
