// The HTML back-end: the per-conversion state that its handlers share, and
// the begin and finish callbacks of html_format.
#pragma once

#include <cstdio>

#include "driver/output_format.h"
#include "latex/headings.h"

class html_table;

// One conversion's state, created by html_begin and released by
// html_finish; every handler of html_format receives it as its state.
struct html_state {
  html_table *table = nullptr;  // table being collected (owned), or none
  int cur_col = 0;              // cell index the next cell token fills
  int cur_row = 0;              // row index of the cells being collected
  markup_state shared;          // pending entry, headings, in_paragraph, item_pending
  const char *tag = "P";        // element of the latest paragraph start (a constant name)
};

// A new state with nothing pending; owned by the caller (html_finish).
void *html_begin();
// Releases the state, an unfinished table and a pending entry.
void html_finish(void *state);

// "\n<HR>\n" for a page break when page breaks are wanted.
void html_break(const token *t, const output_format *format, FILE *out, void *state);
