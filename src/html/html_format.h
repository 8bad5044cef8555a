// The HTML back-end: the format, and the begin and finish callbacks that
// create and release its state.
#pragma once

#include <cstdio>

#include "format/output_format.h"
#include "html/html_state.h"

// The HTML format: width 76, flags 0, no date.
extern const output_format html_format;

// A new state with nothing pending; owned by the caller (html_finish).
void *html_begin();
// Releases the state, an unfinished table and a pending entry.
void html_finish(void *state);

// "\n<HR>\n" for a page break when page breaks are wanted; a picture's
// image (IMG with its file and alternative text) where the picture stood.
void html_break(const token *t, const output_format *format, FILE *out, void *state);
