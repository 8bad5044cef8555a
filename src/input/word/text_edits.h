// Changes to a Word document's text on its way to the token pipeline: text
// put in (the paragraph marks that tell the pipeline about a paragraph's
// structure, list labels) and text left out (deleted revisions, hidden
// text), applied to the planned runs of text as they are read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/word/text_runs.h"

// One change, at character position cp of the document.
struct text_edit {
  enum kind_t { INSERT, DROP, CAPS };
  kind_t kind = INSERT;
  uint32_t cp = 0;
  uint32_t cp_end = 0;   // DROP and CAPS: the end of the characters changed
  std::u16string text;   // INSERT: the characters put in before cp
};

// Where edits come from, in order of position: a source never gives an edit
// before one it gave already, and insertions at one position come in the
// order they are to stand in.
class edit_source {
 public:
  virtual ~edit_source() = default;
  // Sets *edit to the next edit; false when there is none left.
  virtual bool next(text_edit *edit) = 0;
};

// The edits of a list, in any order, given in order of position
// (insertions at one position in the order of the list).
class edit_list : public edit_source {
 public:
  explicit edit_list(std::vector<text_edit> edits);
  bool empty() const { return edits_.empty(); }
  bool next(text_edit *edit) override;

 private:
  std::vector<text_edit> edits_;
  size_t next_ = 0;
};

// The runs of a text with the edits of sources applied, one run at a time:
// inserted text becomes runs of their own whose characters the caller is
// given with them, dropped characters leave their runs, and capitalised
// ones are marked. The characters of the runs are numbered from each run's
// cp, in order. Edits outside every run change nothing; literal runs pass
// unchanged, and so do the runs from `edited` on. Insertions at one position
// come in the order of the sources, then in each source's order. Each
// source is read only as far as the text read so far needs it.
class edited_runs {
 public:
  edited_runs() = default;
  edited_runs(std::vector<text_run> runs, size_t edited,
              std::vector<std::unique_ptr<edit_source>> sources);

  // Sets *run to the next run, and *inserted to its characters when it is
  // an inserted run (its offset then 0, counting units of *inserted); false
  // after the last run.
  bool next(text_run *run, std::u16string *inserted);

 private:
  // The first pending edit of source i, read when needed; null when the
  // source has none left.
  const text_edit *head(size_t i);
  // Takes in the edits that begin at or before cp: changes begin, cuts
  // follow, insertions at cp are queued.
  void take_edits(uint32_t cp);
  // The first position after cp where the run at hand must be cut: where an
  // edit begins or a change ends.
  uint64_t next_cut(uint32_t cp);

  std::vector<text_run> runs_;
  size_t edited_ = 0;
  std::vector<std::unique_ptr<edit_source>> sources_;
  std::vector<text_edit> heads_;             // the pending edit of each source
  std::vector<char> has_head_;               // 0 unread, 1 pending, 2 none left
  std::vector<std::u16string> queued_;       // insertions at the position at hand
  size_t queued_next_ = 0;
  std::vector<uint32_t> change_ends_;        // ends of changes that have begun
  uint32_t dropped_to_ = 0;                  // characters before it that begun
  uint32_t caps_to_ = 0;                     //   drops / capitals cover
  bool any_drop_ = false, any_caps_ = false;
  size_t run_ = 0;                           // the run at hand
  uint32_t from_ = 0;                        // its next character
  bool started_ = false;                     // from_ is set for the run at hand
};
