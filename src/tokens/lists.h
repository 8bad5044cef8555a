// The list stage: recognises the lists that an author typed into the text
// (paragraphs that begin with a bullet, consecutive numbers or consecutive
// letters), wraps their items in TOK_LIST and TOK_ITEM tokens with the
// labels split off, and dissolves what turns out not to be a list.
#pragma once

#include "tokens/token_reader.h"

// List kinds. The first three are typed lists; LIST_LABELLED is a Word
// document's automatic list whose items keep Word's own labels.
enum { LIST_ITEMIZE = 0, LIST_ENUMERATE = 1, LIST_ALPHA = 2, LIST_LABELLED = 3 };

// The name of a list kind, the text of its TOK_LIST tokens: "itemize",
// "enumerate", "listalpha" or "labelled"; "programming error" for any other
// value.
const char *list_kind_name(int kind);

// A new list record (owned by the caller, next none) when s begins a list:
// the number 1 (after any leading zeros), an a or A followed by a space or
// tab or by a full stop and a space or tab, or the bullet character 0x95.
// None otherwise.
list_record *detect_list(const char *s);

// Routes one TOK_PARAGRAPH start token with a text (whose ownership passes
// in) through reader's stack of open lists. Returns t, unchanged and owned
// by the caller again, when it is an ordinary paragraph run outside any
// list; none when the list machinery has taken it over (as an item, a loose
// run of the top list, or the run that ends the top list). Only a run that
// opens its paragraph (opens_paragraph) can be an item or begin a list, and
// only a paragraph's first run can end one: a field's result and the runs
// after a field go where their paragraph's first run went. With ends_lists,
// a run that is no item ends the top list at once (a Word document's
// paragraph properties say that the list is over), and what the list held
// stays in its last item. Finished tokens go to
// reader->out_queue; tokens that must be routed again go to the front of
// reader->requeue.
token *list_paragraph(token_reader *reader, token *t, bool ends_lists);

// Ends the top open list (there must be one) because t came, which is
// routed again after the list. What the list held stays in its last item.
void end_top_list(token_reader *reader, token *t);

// Turns the tokens of a dissolved list (source, left empty) back into plain
// tokens appended to destination: list tokens and item end tokens are
// released, and each item label is put back in front of the paragraph run
// that follows it, with one space between.
void flatten_list(token_queue *destination, token_queue *source);

// Closes every open list, innermost first, each with its remaining tokens,
// a TOK_ITEM end and a TOK_LIST end token, into reader->out_queue.
void close_all_lists(token_reader *reader);
