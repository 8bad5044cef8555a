// The LaTeX back-end: the output format that writes a document as a LaTeX
// article (latex_format, declared with the other formats in
// driver/output_format.h), and its per-conversion state.
#pragma once

#include "latex/headings.h"

// Per-conversion state of the LaTeX back-end, created by latex_format's
// begin callback and released by its finish callback.
struct latex_state {
  markup_state shared;  // pending entry, heading counters, paragraph and item flags
};
