// Changes to a Word document's text on its way to the token pipeline: text
// put in (the paragraph marks that tell the pipeline about a paragraph's
// structure, list labels) and text left out (deleted revisions, hidden
// text), applied to the planned runs of text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/text_runs.h"

// One change, at character position cp of the document.
struct text_edit {
  enum kind_t { INSERT, DROP, CAPS };
  kind_t kind = INSERT;
  uint32_t cp = 0;
  uint32_t cp_end = 0;   // DROP and CAPS: the end of the characters changed
  std::u16string text;   // INSERT: the characters put in before cp
};

// Applies edits (in any order) to runs, whose characters are numbered from
// each run's cp: inserted text becomes runs of its own whose characters lie
// in *inserted (UTF-16 code units; the run's offset counts units into it),
// dropped characters leave their runs, and capitalised ones are marked.
// Edits outside every run change nothing; literal runs pass unchanged. Insertions at the same position
// keep their order.
std::vector<text_run> apply_text_edits(const std::vector<text_run> &runs,
                                       std::vector<text_edit> edits,
                                       std::u16string *inserted);
