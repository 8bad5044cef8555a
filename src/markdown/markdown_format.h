// The Markdown back-end: CommonMark with GitHub's pipe tables. Paragraphs
// are filled to the width, numbered headings become ATX headings, links of
// HYPERLINK fields become inline links, typed
// lists become nested CommonMark lists (lettered ones keep their labels as
// text), tables become pipe tables, equations LaTeX math between dollar
// signs, and page breaks (when asked for) thematic breaks. Document text is
// escaped wherever CommonMark would read it as markup.
#pragma once

#include <cstdio>

#include "format/output_format.h"
#include "markdown/markdown_state.h"

// The Markdown format: width 76, always UTF-8, no date.
extern const output_format markdown_format;

// A new state with nothing pending; owned by the caller (markdown_finish).
void *markdown_begin();
// Releases the state and an unfinished table.
void markdown_finish(void *state);

// TOK_BREAK start: a thematic break for a page break when page breaks are
// wanted; it ends the open paragraph, whose rest continues after it.
void markdown_break(const token *t, const output_format *format, FILE *out, void *state);
