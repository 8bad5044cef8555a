// The HTML back-end: the per-conversion state that its handlers share, and
// the begin and finish callbacks of html_format.
#pragma once

#include <cstdio>
#include <string>

#include "format/headings.h"
#include "format/output_format.h"
#include "format/table_handlers.h"
#include "html/html_table.h"

// The HTML format: width 76, flags 0, no date.
extern const output_format html_format;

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

  // A table ends the open paragraph element.
  void table_opened() { shared.in_paragraph = 0; }
};

// A new state with nothing pending; owned by the caller (html_finish).
void *html_begin();
// Releases the state, an unfinished table and a pending entry.
void html_finish(void *state);

// "\n<HR>\n" for a page break when page breaks are wanted.
void html_break(const token *t, const output_format *format, FILE *out, void *state);
