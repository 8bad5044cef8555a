// Lists of the Markdown back-end. Bulleted and numbered lists become
// CommonMark lists, nested by indentation; a numbered list keeps the number
// of its first item as its start, and an item whose number does not follow
// the one before starts a list of its own. Labels that CommonMark lacks
// (letters, Roman numbers, "2.1.") stay text in front of each item's first
// paragraph. Item labels are taken from the item tokens, so a list whose
// labels come from elsewhere is written the same way.
#pragma once

#include <cstdio>
#include <string>

#include "format/output_format.h"
#include "markdown/list_levels.h"

// The marker of an item with the given label in a list of mode and
// delimiter: "- " (the label is not used) or the label's number with the
// delimiter and a space ("3. "). Empty when the item is to be written with
// its label as text: a list of labels, or a label that is not a number of
// at most nine digits, optionally followed by "." or ")" and spaces.
std::string item_marker(int mode, char delimiter, const char *label);

// TOK_LIST start: opens a list inside the current item (or at the top).
void markdown_list_start(const token *t, const output_format *format, FILE *out, void *state);
// TOK_LIST end: closes the innermost list.
void markdown_list_end(const token *t, const output_format *format, FILE *out, void *state);
// TOK_ITEM start: opens an item of the innermost list with the token's
// label.
void markdown_item_start(const token *t, const output_format *format, FILE *out, void *state);
