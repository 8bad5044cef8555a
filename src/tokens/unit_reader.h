// Collects the text of one unit (a paragraph, a table cell or a table row)
// and cuts it into pieces at the fields and breaks embedded in it.
//
// A unit's collected text holds the byte values 32 to 255, tabs (9) and
// these marker characters (field_nesting.h): 3 where a field's instruction
// begins, 4 where it ends with the field, 6 where it ends at the separator
// and the result begins, 5 where the result ends; 8 for a page break, 2 for
// a note reference mark, 1 for a picture's place and 10 for a line break.
#pragma once

#include "tokens/token_reader.h"

// Marks a text run that further pieces of the same unit follow.
constexpr int PIECE_MORE = 0x40000;
// Marks a field whose result, not empty, is the next piece: a run of its own.
constexpr int PIECE_RESULT = 0x80000;

// One piece of a unit. The text is not NUL-terminated; it points into the
// reader's unit and stays valid until the next call of next_piece or
// read_unit on that reader.
struct piece {
  const char *text;  // the piece's characters
  long length;       // how many
  // 3 for a field (its instruction; with PIECE_RESULT when its result
  // follows), 8 or 9 for a break, CC_PICTURE for a picture, or the unit's terminator (0, 1, 2 or 7)
  // for a text run, with PIECE_MORE when more pieces of the unit follow.
  int code;
};

// Collects the next unit of reader's input into reader->unit (emptied
// first), sets reader->terminator to how it ended (0 paragraph, 1 cell,
// 2 row, 7 end of input) and reader->position to its start. Where the input
// has group headings, a unit opened by the group mark is one (it sets
// reader->heading), and the mark ends a unit before it as a paragraph (and
// a field left open in it). Returns the collected text, owned by
// reader->unit.
const char *read_unit(token_reader *reader);

// The next piece of reader's current unit, collecting a new unit first when
// none is in hand. After the unit's last piece (a text run without
// PIECE_MORE) reader->position is none.
piece next_piece(token_reader *reader);
