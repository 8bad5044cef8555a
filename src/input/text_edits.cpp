/*
 * Splits the planned text runs at every edit boundary and rebuilds the run list with the
 * insertions, drops and capitals applied. Edits are sorted by position; DROP and CAPS ranges
 * become sorted, disjoint intervals that covers() searches, and each edit's start, plus the end of
 * each range, becomes a cut. Each run that is not literal is walked from cut to cut: insertions at
 * a stretch's start become runs whose text is appended to *inserted, then comes the stretch
 * itself, unless it is dropped, marked as capitals when a capital range covers it.
 */
#include "input/text_edits.h"

#include <algorithm>

namespace {

using interval = std::pair<uint32_t, uint32_t>;

// The ranges of edits of the given kind, joined where they overlap or touch.
std::vector<interval> merged_ranges(const std::vector<text_edit> &edits, text_edit::kind_t kind) {
  std::vector<interval> ranges;
  for (const text_edit &e : edits)
    if (e.kind == kind && e.cp < e.cp_end) ranges.emplace_back(e.cp, e.cp_end);
  std::sort(ranges.begin(), ranges.end());
  std::vector<interval> merged;
  for (const interval &r : ranges) {
    // Touching ranges join as well: [2,5) and [5,8) become [2,8).
    if (!merged.empty() && r.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, r.second);
    else
      merged.push_back(r);
  }
  return merged;
}

bool covers(const std::vector<interval> &ranges, uint32_t cp) {
  // Finds the first range starting after cp (pairing cp with UINT32_MAX makes a range that starts
  // at cp compare below it); the range before that covers cp when it ends past cp. With ranges
  // {[2,8)} and cp 5, the range before is [2,8) and 8 > 5, so 5 is covered.
  auto it = std::upper_bound(ranges.begin(), ranges.end(), interval(cp, UINT32_MAX));
  return it != ranges.begin() && std::prev(it)->second > cp;
}

// The stretch [from, to) of run as a run of its own.
text_run part_of(const text_run &run, uint32_t from, uint32_t to, bool caps) {
  text_run part = run;
  uint32_t skip = from - run.cp;
  // Stream runs that are wide take two bytes a character; inserted runs count UTF-16 units, so
  // their offset moves by one a character.
  part.offset = run.offset + (run.wide && !run.inserted ? 2 * skip : skip);
  part.chars = to - from;
  part.cp = from;
  part.caps = caps;
  return part;
}

}  // namespace

std::vector<text_run> apply_text_edits(const std::vector<text_run> &runs,
                                       std::vector<text_edit> edits,
                                       std::u16string *inserted) {
  // stable_sort keeps insertions at one position in their given order, and the insertion loop
  // emits them in that order.
  std::stable_sort(edits.begin(), edits.end(),
                   [](const text_edit &a, const text_edit &b) { return a.cp < b.cp; });
  std::vector<interval> dropped = merged_ranges(edits, text_edit::DROP);
  std::vector<interval> capitals = merged_ranges(edits, text_edit::CAPS);
  std::vector<uint32_t> cuts;
  for (const text_edit &e : edits) {
    cuts.push_back(e.cp);
    // An insertion has no range, so only its position splits a run.
    if (e.kind != text_edit::INSERT) cuts.push_back(e.cp_end);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  std::vector<text_run> out;
  for (const text_run &run : runs) {
    if (run.literal != nullptr) {  // no characters of the document
      out.push_back(run);
      continue;
    }
    uint64_t run_end = uint64_t{run.cp} + run.chars;
    uint32_t from = run.cp;
    // The first cut after from; a cut at the run's own start splits nothing.
    auto cut = std::upper_bound(cuts.begin(), cuts.end(), from);
    while (from < run_end) {
      uint32_t to = cut != cuts.end() && *cut < run_end ? *cut : static_cast<uint32_t>(run_end);
      // What is put in at from comes first.
      auto e = std::lower_bound(edits.begin(), edits.end(), from,
                                [](const text_edit &x, uint32_t cp) { return x.cp < cp; });
      for (; e != edits.end() && e->cp == from; ++e) {
        if (e->kind != text_edit::INSERT || e->text.empty()) continue;
        text_run put;
        put.inserted = true;
        put.wide = true;
        put.cp = from;
        put.offset = static_cast<uint32_t>(inserted->size());
        put.chars = static_cast<uint32_t>(e->text.size());
        inserted->append(e->text);
        out.push_back(put);
      }
      // Every range boundary is a cut, so a stretch lies wholly inside or wholly outside each
      // merged range, and testing its first character decides it.
      if (!covers(dropped, from)) out.push_back(part_of(run, from, to, covers(capitals, from)));
      from = to;
      if (cut != cuts.end()) ++cut;
    }
  }
  return out;
}
