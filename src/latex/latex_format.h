// The LaTeX back-end: the output format that writes a document as a LaTeX
// article, and its per-conversion state.
#pragma once

#include <string>

#include "format/headings.h"
#include "format/output_format.h"
#include "format/table_handlers.h"
#include "latex/latex_table.h"
#include "latex/list_depth.h"

// The LaTeX format: width 76, flags 0, no date.
extern const output_format latex_format;

// Per-conversion state of the LaTeX back-end, created by latex_format's
// begin callback and released by its finish callback (which also destroys
// a table left open). The table fields come from table_fields.
struct latex_state : table_fields<latex_table> {
  markup_state shared;  // pending entry, heading counters, paragraph and item flags
  list_depth lists;     // which of the open lists have an environment
  // Storage reused from one paragraph to the next.
  std::string markup;  // a paragraph's text with its markup
  std::string filled;  // that text filled to the width
  bool heading_open = false;  // the open paragraph is a heading command's argument:
                              // the runs that continue it go in, its end closes it
  char joining = 0;           // the last character written of the open paragraph's
                              // runs, which the next run's first may join (see
                              // add_latex_text)

  // A table nested in a cell is a tabular inside the cell's.
  static constexpr bool keeps_inner_tables = true;
  // A table ends the paragraph that was open: an equation after it is
  // displayed.
  void table_opened() { shared.in_paragraph = 0; }
  // A cell merged across columns is one \multicolumn.
  void cell_placed(const token *t) {
    if (table != nullptr) table->set_columns(cur_col, cur_row, cell_columns(t));
  }
  // The document's column widths come with the first row.
  void row_opened(const token *t) {
    if (table != nullptr && t->text != nullptr) table->set_widths(t->text);
  }
};
