#include "input/word/text_runs.h"

bool append_range_runs(const std::vector<text_piece> &pieces, uint64_t from, uint64_t to,
                       uint32_t stream_size, std::vector<text_run> *out) {
  for (const text_piece &piece : pieces) {
    uint64_t start = piece.cp_start > from ? piece.cp_start : from;
    uint64_t end = piece.cp_end < to ? piece.cp_end : to;
    if (start >= end) continue;
    uint64_t width = piece.wide ? 2 : 1;
    uint64_t offset = piece.offset + (start - piece.cp_start) * width;
    if (offset + (end - start) * width > stream_size) return false;
    text_run run;
    run.offset = static_cast<uint32_t>(offset);
    run.chars = static_cast<uint32_t>(end - start);
    run.wide = piece.wide;
    run.cp = static_cast<uint32_t>(start);
    out->push_back(run);
  }
  return true;
}

void part_starts(const word_fib &fib, uint64_t starts[9]) {
  starts[0] = 0;
  for (int i = 0; i < 8; ++i) starts[i + 1] = starts[i] + fib.ccp[i];
}

text_piece contiguous_text(const word_fib &fib, bool wide, uint32_t stream_size) {
  uint64_t total = 0;
  for (uint32_t count : fib.ccp) total += count;
  uint64_t room = fib.fc_min < stream_size ? (stream_size - fib.fc_min) / (wide ? 2 : 1) : 0;
  text_piece piece;
  piece.cp_end = static_cast<uint32_t>(total < room ? total : room);
  piece.offset = fib.fc_min;
  piece.wide = wide;
  return piece;
}

bool plan_text_runs(const word_fib &fib, const std::vector<text_piece> &pieces,
                    uint32_t stream_size, std::vector<text_run> *out) {
  if (pieces.empty() || pieces.back().cp_end < fib.ccp[CCP_TEXT]) return false;
  // Each part starts where the parts before it end.
  uint64_t starts[9];
  part_starts(fib, starts);
  out->clear();
  for (int part : {CCP_TEXT, CCP_FTN, CCP_EDN}) {
    if (!append_range_runs(pieces, starts[part], starts[part + 1], stream_size, out)) return false;
  }
  // Pieces may share bytes (a fast-saved Word 6 document reuses a few), but
  // the text delivered never outgrows the stream that holds it: pieces that
  // repeat the same stretch over and over are damage.
  uint64_t bytes = 0;
  for (const text_run &run : *out) bytes += uint64_t{run.chars} * (run.wide ? 2 : 1);
  return bytes <= stream_size;
}
