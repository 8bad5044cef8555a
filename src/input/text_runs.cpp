#include "input/text_runs.h"

namespace {

// Appends the runs for characters [from, to), clipped to the pieces.
bool add_range(const std::vector<text_piece> &pieces, uint64_t from, uint64_t to,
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

}  // namespace

std::vector<text_piece> unpieced_text(const word_fib &fib) {
  uint64_t total = 0;
  for (uint32_t count : fib.ccp) total += count;
  text_piece piece;
  piece.cp_end = static_cast<uint32_t>(total > 0xFFFFFFFFu ? 0xFFFFFFFFu : total);
  piece.offset = fib.fc_min;
  return {piece};
}

bool plan_text_runs(const word_fib &fib, const std::vector<text_piece> &pieces,
                    uint32_t stream_size, std::vector<text_run> *out) {
  if (pieces.empty() || pieces.back().cp_end < fib.ccp[CCP_TEXT]) return false;
  // Each part starts where the parts before it end.
  uint64_t starts[9] = {};
  for (int i = 0; i < 8; ++i) starts[i + 1] = starts[i] + fib.ccp[i];
  out->clear();
  for (int part : {CCP_TEXT, CCP_FTN, CCP_EDN}) {
    if (!add_range(pieces, starts[part], starts[part + 1], stream_size, out)) return false;
  }
  // Pieces may share bytes (a fast-saved Word 6 document reuses a few), but
  // the text delivered never outgrows the stream that holds it: pieces that
  // repeat the same stretch over and over are damage.
  uint64_t bytes = 0;
  for (const text_run &run : *out) bytes += uint64_t{run.chars} * (run.wide ? 2 : 1);
  return bytes <= stream_size;
}
