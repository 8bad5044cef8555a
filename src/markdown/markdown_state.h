// The per-conversion state that the Markdown handlers share.
#pragma once

#include <string>
#include <vector>

#include "format/headings.h"
#include "format/table_handlers.h"
#include "markdown/list_levels.h"
#include "markdown/markdown_blocks.h"
#include "markdown/markdown_table.h"

// One conversion's state, created by markdown_begin and released by
// markdown_finish. The table fields come from table_fields, the heading and
// field instruction fields from markup_state (so that the shared field
// handlers, which receive the markup_state, can reach the whole state).
struct markdown_state : table_fields<markdown_table>, markup_state {
  block_writer writer;              // where blocks go, with their indentation
  std::vector<list_block> lists;    // open lists, innermost last
  ended_list last_list;               // the list that ended last, to keep the next one apart
  std::string label;                // a text label waiting for its item's first paragraph
  std::string link;                 // the destination that the next run links to; empty: none
  std::string waiting_references;   // note references that wait for the next paragraph
  std::vector<bool> referenced;     // for each note number: a reference to it was written
  bool in_note = false;             // the blocks written belong to a note's text
  int heading = 0;                  // the open paragraph's heading level (1 to 6), 0: none
  bool has_math = false;            // the open paragraph holds inline math
  // Storage reused from one paragraph to the next.
  std::string paragraph;            // the open paragraph's escaped text
  std::string filled;               // that text broken into lines

  // A table ends the open paragraph.
  void table_opened() { in_paragraph = 0; }
  // The header rows at the top of a table make its header.
  void row_opened(const token *t) {
    if (table != nullptr && t->cols == 1) table->set_header_row(cur_row);
  }
};
