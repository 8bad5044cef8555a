// Which bytes of a Word document's main stream make up the text that is
// delivered: the main text, then the footnotes, then the endnotes.
#pragma once

#include <cstdint>
#include <vector>

#include "input/piece_table.h"
#include "input/word_fib.h"

// chars characters stored from byte offset in the main stream, one byte a
// character, or two (UTF-16LE) when wide; the first is the document's
// character cp. An inserted run's characters are not in the stream but in
// the text the reader keeps of its own (UTF-16, offset counting code units);
// a capitalised run is delivered in capitals.
struct text_run {
  uint32_t offset = 0;
  uint32_t chars = 0;
  bool wide = false;
  uint32_t cp = 0;
  bool inserted = false;
  bool caps = false;
};

// The pieces of a Word 6/95 document that is not fast-saved: its whole text
// as one one-byte piece from fc_min.
std::vector<text_piece> unpieced_text(const word_fib &fib);

// Fills *out with the runs that hold the main text (characters 0 to the
// main text's count), the footnote text and the endnote text, in that order.
// False when the pieces do not cover the main text, a run would reach past
// stream_size bytes, or the runs together hold more than stream_size bytes
// (pieces that repeat the same bytes); notes beyond the pieces are left out.
bool plan_text_runs(const word_fib &fib, const std::vector<text_piece> &pieces,
                    uint32_t stream_size, std::vector<text_run> *out);
