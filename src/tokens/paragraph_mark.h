// What a Word document's reader says about a paragraph, carried in the text
// as a paragraph mark (only when the reader says the text has marks):
// the byte 0x0F, the mark's contents, and 0x0F again, before the
// paragraph's first character. The contents, in this order, each optional:
//   "N" and a number           the first paragraph of that note's text
//   "H" and a digit 1 to 9     a heading of that level
//   "C"                        a line of a list of headings or terms
//                              (contents, index): never an item of a typed list
//   "I"                        indented from the left margin
//   "L", a digit 0 to 8, a kind letter and the label
//                              an item of an automatic list at that level;
//                              kind 'b' a bullet, 'n' a decimal number and
//                              a full stop ("3."), 'o' any other label
// A paragraph in a table of a Word document has a table mark instead:
//   "T" and a digit 1 to 9     the paragraph's table depth (2 and more: a
//                              table nested in a cell)
//   "c"                        it ends a cell of a nested table
//   "r", "h", boundaries       it ends a row of its depth, which is no cell
//                              (see table_grid.h for the rest)
// A mark "R" and a number, anywhere in the text, is no paragraph's mark but
// a reference to that note. A mark "P", a number, "?" or nothing, a space,
// a file name extension, a space and a text is the place of a picture: its
// number (from 1), whether its file may not decode, the extension of its
// file and its alternative text.
// A paragraph without a mark in a text with marks has an empty one. Text
// without marks (raw input, the text filter) never produces one.
#pragma once

#include <string>

struct paragraph_mark {
  long serial = 0;      // the number that ties the mark to its first run token
  int note = 0;         // the note whose text the paragraph begins, or 0
  int heading = 0;      // 1 to 9, or 0: no heading
  bool listing = false;  // a line of a list of headings or terms
  bool indented = false;
  int list_level = -1;  // 0 to 8, or -1: no list item
  char kind = 0;        // 'b', 'n' or 'o' for a list item
  std::string label;    // a list item's label, UTF-8 like the rest of the text
  int table_depth = 0;  // 1 to 9 in a table, or 0
  bool cell_end = false;  // ends a cell of a nested table
  bool row_end = false;   // ends a row of its depth
};

// Reads the contents of a mark (without its delimiters) into *out; parts it
// does not know end the reading.
void parse_paragraph_mark(const std::string &contents, paragraph_mark *out);

// The note that the contents of a mark refer to ("R" and the number), or 0
// when they are no note reference.
int note_reference(const std::string &contents);

// A picture's place in the text.
struct picture_reference {
  int number = 0;         // from 1
  bool doubtful = false;  // its file may not decode (a damaged PNG)
  std::string extension;  // of its file: "png", "jpg", "emf", ...
  std::string alt;        // its alternative text, UTF-8; may be empty
};

// Reads the contents of a picture mark, without its "P", into *out (the
// text of a TOK_BREAK token that stands for a picture); false when they are
// none.
bool parse_picture_reference(const std::string &contents, picture_reference *out);
