// Lists of the Markdown back-end. Bulleted and numbered lists become
// CommonMark lists, nested by indentation; a numbered list keeps the number
// of its first item as its start. Kinds that CommonMark lacks (lettered
// lists) keep their labels as text in front of each item's first
// paragraph. Item labels are taken from the item tokens, so a list whose
// labels come from elsewhere is written the same way.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "format/output_format.h"

// How a list's items are written.
enum list_mode {
  LIST_BULLETS = 0,  // "- " markers
  LIST_NUMBERS = 1,  // "N. " markers
  LIST_LABELS = 2,   // the item's label as text, no list structure
};

// One open list.
struct list_level {
  int mode = LIST_LABELS;
  std::string container;  // indentation of the list's markers
  char delimiter = '-';   // bullet character, or the character after a number
  int items = 0;          // items opened so far
};

// The list that ended last: a list that follows it directly, with nothing
// written between, takes the other delimiter, or CommonMark would join the
// two into one.
struct list_run {
  long blocks = -1;           // blocks written when it ended
  std::size_t container = 0;  // the width of its container's indentation
  int mode = LIST_LABELS;
  char delimiter = 0;
};

// A list whose markers would stand this many columns in or more is written
// with its labels as text: every level adds its marker's width to every
// line of its items, and deep nesting would otherwise make the output grow
// with the square of the depth.
const std::size_t max_list_indent = 30;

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
