// The LaTeX back-end: the output format that writes a document as a LaTeX
// article, and its per-conversion state.
#pragma once

#include <string>
#include <vector>

#include "format/headings.h"
#include "format/output_format.h"
#include "format/table_handlers.h"
#include "latex/latex_table.h"

// The LaTeX format: width 76, flags 0, no date.
extern const output_format latex_format;

// Per-conversion state of the LaTeX back-end, created by latex_format's
// begin callback and released by its finish callback (which also destroys
// a table left open). The table fields come from table_fields.
struct latex_state : table_fields<latex_table> {
  markup_state shared;  // pending entry, heading counters, paragraph and item flags
  // Storage reused from one paragraph to the next.
  std::string markup;  // a paragraph's text with its markup
  std::string filled;  // that text filled to the width
  // LaTeX nests at most four lists of a kind and six in all: a list deeper
  // than that goes into the items of the list around it, with no
  // environment of its own. One mark for each open list, set when it opened
  // an environment; the environments open, by kind.
  std::vector<char> lists_opened;
  int bullet_lists = 0;
  int numbered_lists = 0;

  // A table ends the paragraph that was open: an equation after it is
  // displayed.
  void table_opened() { shared.in_paragraph = 0; }
};
