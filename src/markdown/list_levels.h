// The records of the Markdown back-end's open lists: how a list's items
// are written, and what the state keeps of each open list and of the list
// that ended last.
#pragma once

#include <cstddef>
#include <string>

// How a list's items are written.
enum list_mode {
  LIST_BULLETS = 0,  // "- " markers
  LIST_NUMBERS = 1,  // "N. " markers
  LIST_LABELS = 2,   // the item's label as text, no list structure
};

// One open list.
struct list_block {
  int mode = LIST_LABELS;
  std::string container;  // indentation of the list's markers
  char delimiter = '-';   // bullet character, or the character after a number
  int items = 0;          // items opened so far
  long next_number = -1;  // the number that goes on with the CommonMark list; -1: none yet
};

// The list that ended last: a list that follows it directly, with nothing
// written between, takes the other delimiter, or CommonMark would join the
// two into one.
struct ended_list {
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
