// The paragraphs of a text with paragraph marks (a Word document read from
// its own structure): headings, items of automatic lists with Word's own
// labels, and body paragraphs that end the lists before them.
//
// An automatic list comes out as the list stage's lists do: a TOK_LIST
// start whose text is the kind ("itemize" for bullets, "enumerate" for
// labels 1., 2., 3. ..., "labelled" for any other labels, which the
// output keeps), for each item a
// TOK_ITEM start whose text is Word's label, the item's paragraphs and a
// TOK_ITEM end, and a TOK_LIST end. A deeper level nests inside the current
// item of the level above it.
#pragma once

#include "tokens/token_reader.h"

// Routes a token of a text with marks when the marks decide where it goes:
// a paragraph's first run (a TOK_PARAGRAPH start with a mark that makes it
// a heading, an item or a line of contents) or a table.
// Returns false, having done nothing, for any other token, which the caller
// routes as in a text without marks; ends_lists then says whether a
// paragraph run that is no item of a typed list ends such lists.
bool route_marked(token_reader *reader, token *t, bool *ends_lists);

// Closes every open automatic list into reader->out_queue.
void close_word_lists(token_reader *reader);
