// The space between the runs of one paragraph in the markup formats. Each
// run is filled on its own, and the filler drops the spaces at a run's
// ends, so the space that stood between two runs (around a field) is
// written apart.
#pragma once

class run_spacing {
 public:
  // Whether a space must be written before text, a run that continues a
  // paragraph when continued is true (a first run needs none). Remembers
  // whether text ends in a space, for the run after it. A tab counts as a
  // space.
  bool space_before(const char *text, bool continued);

  // Whether the latest run ended in a space. A field that writes comment
  // lines writes that space before them: TeX skips a space at the start of
  // the line after a comment.
  bool space_pending() const { return space_after_; }

 private:
  bool space_after_ = false;  // the latest run ended in a space
};
