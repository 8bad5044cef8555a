// Footnotes and endnotes in Markdown, as GitHub writes them: a reference
// "[^3]" where the document refers to note 3, and the note's text, where
// the document keeps it (after the body), as the definition "[^3]: text"
// whose further blocks are indented by four spaces.
#pragma once

#include <cstdio>

#include "format/output_format.h"

struct markdown_state;

// A note reference mark that refers to note (1 and up): the reference goes
// into the open paragraph, or waits for the next one to open; in a table,
// after the text of the cell before it.
void add_note_reference(markdown_state *s, int note);

// Starts the text of note (1 and up) before the paragraph that begins it:
// whatever is pending is written, and the blocks that follow belong to the
// note's definition. A note that nothing refers to gets no definition (it
// would not be shown): its text follows as ordinary blocks.
void open_note_text(markdown_state *s, int note, const output_format *format, FILE *out);

// Ends the text of the last note, if one is open, before a block that
// belongs to no note.
void close_note_text(markdown_state *s, FILE *out);
