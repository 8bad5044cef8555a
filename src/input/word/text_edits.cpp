/*
 * edit_list hands out a fixed set of edits sorted by position, and edited_runs merges several edit
 * sources into the run sequence. edited_runs walks runs_ with from_ as the next character of the
 * run at hand. At each cut, take_edits pulls every source's edits up to that position: it queues
 * insertions found exactly there and pushes the ends of drops and capitals onto a min-heap.
 * next_cut then picks the nearest point where a change ends or a pending edit begins. Each call to
 * next returns one queued insertion or one slice of a run between cuts, and slices under a drop
 * are skipped.
 */
#include "input/word/text_edits.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The stretch [from, to) of run as a run of its own.
text_run part_of(const text_run &run, uint32_t from, uint32_t to, bool caps) {
  text_run part = run;
  uint32_t skip = from - run.cp;
  // A wide stored run moves two bytes a character; an inserted run's offset counts units of its
  // text. Example: wide run at offset 100 and cp 10, cut at 13, gives offset 106.
  part.offset = run.offset + (run.wide && !run.inserted ? 2 * skip : skip);
  part.chars = to - from;
  part.cp = from;
  part.caps = caps;
  return part;
}

}  // namespace

edit_list::edit_list(std::vector<text_edit> edits) : edits_(std::move(edits)) {
  // A stable sort keeps insertions at one position in list order, as edit_source requires.
  std::stable_sort(edits_.begin(), edits_.end(),
                   [](const text_edit &a, const text_edit &b) { return a.cp < b.cp; });
}

bool edit_list::next(text_edit *edit) {
  if (next_ == edits_.size()) return false;
  *edit = std::move(edits_[next_++]);
  return true;
}

edited_runs::edited_runs(std::vector<text_run> runs, size_t edited,
                         std::vector<std::unique_ptr<edit_source>> sources)
    : runs_(std::move(runs)),
      edited_(edited),
      sources_(std::move(sources)),
      heads_(sources_.size()),
      has_head_(sources_.size(), 0) {}

const text_edit *edited_runs::head(size_t i) {
  // 0 asks the source, 1 means heads_[i] is pending, and 2 means the source is exhausted and is
  // never asked again.
  if (has_head_[i] == 0) has_head_[i] = sources_[i]->next(&heads_[i]) ? 1 : 2;
  return has_head_[i] == 1 ? &heads_[i] : nullptr;
}

void edited_runs::take_edits(uint32_t cp) {
  queued_.clear();
  queued_next_ = 0;
  for (size_t i = 0; i < sources_.size(); ++i) {
    // Resetting has_head_[i] makes head read the following edit, so every edit at or before cp is
    // consumed.
    for (const text_edit *e; (e = head(i)) != nullptr && e->cp <= cp; has_head_[i] = 0) {
      if (e->kind == text_edit::INSERT) {
        // Insertions before cp, in text already passed or outside every run, are discarded; one at
        // cp is moved out before its slot is refilled.
        if (e->cp == cp && !e->text.empty()) queued_.push_back(std::move(heads_[i].text));
        continue;
      }
      if (e->cp >= e->cp_end) continue;
      change_ends_.push_back(e->cp_end);
      std::push_heap(change_ends_.begin(), change_ends_.end(), std::greater<>());
      if (e->kind == text_edit::DROP) {
        // A character is dropped while it lies before the furthest end of the drops that began at
        // or before it.
        dropped_to_ = any_drop_ ? std::max(dropped_to_, e->cp_end) : e->cp_end;
        any_drop_ = true;
      } else {
        caps_to_ = any_caps_ ? std::max(caps_to_, e->cp_end) : e->cp_end;
        any_caps_ = true;
      }
    }
  }
}

uint64_t edited_runs::next_cut(uint32_t cp) {
  // Ends at or before cp are spent, which leaves the heap's front as the nearest live end.
  while (!change_ends_.empty() && change_ends_.front() <= cp) {
    std::pop_heap(change_ends_.begin(), change_ends_.end(), std::greater<>());
    change_ends_.pop_back();
  }
  uint64_t cut = change_ends_.empty() ? UINT64_MAX : change_ends_.front();
  for (size_t i = 0; i < sources_.size(); ++i)
    if (const text_edit *e = head(i)) cut = std::min<uint64_t>(cut, e->cp);
  return cut;
}

bool edited_runs::next(text_run *out, std::u16string *inserted) {
  while (run_ < runs_.size()) {
    const text_run &run = runs_[run_];
    // Literal runs and runs from edited_ on pass whole, and the sources are not consulted for
    // them.
    if (run_ >= edited_ || run.literal != nullptr) {
      *out = runs_[run_++];
      return true;
    }
    if (!started_) {
      from_ = run.cp;
      started_ = true;
      take_edits(from_);
    }
    // What is put in at a position comes first.
    if (queued_next_ < queued_.size()) {
      *inserted = std::move(queued_[queued_next_++]);
      *out = text_run();
      out->inserted = true;
      out->wide = true;
      out->cp = from_;
      out->chars = static_cast<uint32_t>(inserted->size());
      return true;
    }
    const uint64_t run_end = uint64_t{run.cp} + run.chars;
    // Leaving a run resets started_, so the next run's start takes edits afresh. An insertion at
    // this end position therefore comes out only if the next run starts there.
    if (from_ >= run_end) {
      ++run_;
      started_ = false;
      continue;
    }
    // Example: run cp 10 of 20 characters with a drop [12,15). The slices are 10 to 12 (kept), 12
    // to 15 (dropped), then 15 to 30 (kept).
    const auto to = static_cast<uint32_t>(std::min(next_cut(from_), run_end));
    const bool dropped = any_drop_ && from_ < dropped_to_;
    const text_run part = part_of(run, from_, to, any_caps_ && from_ < caps_to_);
    from_ = to;
    if (to < run_end) take_edits(to);
    else queued_.clear();
    if (!dropped) {
      *out = part;
      return true;
    }
  }
  return false;
}
