// Paragraphs of the HTML page: one element per paragraph, whose name (P or
// H1 to H6) comes from the heading recognition shared with LaTeX.
#pragma once

#include <cstdio>

#include "format/output_format.h"
#include "html/html_state.h"

// Element names by heading rank 1 to 6 (index 0 to 5).
constexpr int heading_levels = 6;
extern const char *const heading_tags[heading_levels];

// Writes one text run of a paragraph: the opening tag (unless an element is
// still open because a field split the paragraph), "<Li>" for a pending
// list item, and the escaped text, filled to format->width. The run that
// opens the element chooses it; the runs after it go into the same.
void html_paragraph_start(const token *t, const output_format *format, FILE *out, void *state);

// A group heading: the heading element of a section holding the escaped
// title.
void html_group_heading(const token *t, const output_format *format, FILE *out, void *state);

// Closes the paragraph's element, if one is open.
void html_paragraph_end(const token *t, const output_format *format, FILE *out, void *state);

// Closes the element that the paragraph's first run opened, if it is still
// open (a page break closes it early): the runs after it open a paragraph
// element of their own.
void close_element(html_state *s, FILE *out);
