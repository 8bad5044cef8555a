// The per-conversion state that the HTML handlers share.
#pragma once

#include <string>

#include "format/headings.h"
#include "format/table_handlers.h"
#include "html/html_table.h"

// One conversion's state, created by html_begin and released by
// html_finish; every handler of html_format receives it as its state. The
// table fields come from table_fields; destroying the state destroys a
// table left open.
struct html_state : table_fields<html_table> {
  markup_state shared;    // pending entry, headings, in_paragraph, item_pending
  const char *tag = "P";  // element of the latest paragraph start (a constant name)
  std::string link;       // the escaped address that the next run links to; empty: none
  // Storage reused from one paragraph to the next.
  std::string markup;     // a paragraph's text with its markup
  std::string filled;     // that text filled to the width

  // A cell's nested tables become table elements in it (see html_table).
  static constexpr bool keeps_inner_tables = true;

  // A table ends the open paragraph element.
  void table_opened() { shared.in_paragraph = 0; }
  // Header rows and merged cells.
  void row_opened(const token *t) {
    if (table != nullptr) table->set_header(t->cols == 1);
  }
  void cell_placed(const token *t) {
    if (table != nullptr) table->set_span(cur_col, cur_row, t);
  }
  // Each row is written as it ends.
  void row_ended(const output_format *format, FILE *out) {
    if (table != nullptr) table->end_row(cur_row, format->width, out);
  }
};
