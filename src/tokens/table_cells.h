// The rows and cells of a table on its way through the token pipeline,
// packed into one buffer. A table must be whole before its start token can
// say how many rows and columns it has; while it waits, a cell costs its
// text and three bytes here, where as tokens it would cost four records and
// their allocations. The raw reader packs a table; get_token unpacks it,
// a token at a time, behind the table's start token.
#pragma once

#include <cstddef>
#include <string>

#include "tokens/token.h"

class table_cells {
 public:
  // Adds the start of a row: a TOK_ROW start token.
  void start_row();
  // Adds a cell holding the n bytes at text: a TOK_CELL start token with
  // that text, then a TOK_CELL end token.
  void add_cell(const char *text, long n);
  // Adds the reference mark of note (greater than 0): a TOK_BREAK token of
  // a note reference mark, as the raw reader makes one.
  void add_note(int note);
  // Adds the end of a row: a TOK_ROW end token.
  void end_row();

  // The next token in the order added, owned by the caller; none once every
  // token has been taken. Ends the program when memory runs out.
  token *next_token();

 private:
  // One tag byte per token; a cell's text and a note's decimal number
  // follow their tags, each ended by a NUL.
  std::string packed_;
  std::size_t next_ = 0;  // where next_token reads
};
