// The rows and cells of a table on its way through the token pipeline,
// packed. A table must be whole before its start token can say how many
// rows and columns it has; while it waits, a short cell costs its text and
// three bytes here, where as tokens it would cost four records and their
// allocations. The raw reader packs a table; get_token unpacks it, a token
// at a time, behind the table's start token, and the storage of what has
// been unpacked is released as it goes.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "tokens/table_grid.h"
#include "tokens/token.h"

class table_cells {
 public:
  table_cells() = default;
  table_cells(const table_cells &) = delete;
  table_cells &operator=(const table_cells &) = delete;

  // Adds the start of a row: a TOK_ROW start token.
  void start_row();
  // Adds a cell holding the n bytes at text: a TOK_CELL start token with
  // that text, then a TOK_CELL end token. Ends the program when memory runs
  // out.
  void add_cell(const char *text, long n);
  // Adds the reference mark of note (greater than 0): a TOK_BREAK token of
  // a note reference mark, as the raw reader makes one.
  void add_note(int note);
  // Adds the end of a row: a TOK_ROW end token.
  void end_row();

  // Places the cells on a grid: spans gives, for every cell added in
  // order, where it goes, and fills what each row has after its cells. The
  // cells then come out with their spans, empty cells fill the gaps before
  // cells and the places that a cell spans after it, a cell merged into the
  // one before it does not come out, each row's empty cell after its last
  // cell comes out before its end, and the first row's start token carries
  // widths, the grid columns' widths in twips, as its text: decimal numbers
  // parted by spaces.
  void set_layout(std::vector<cell_span> spans, std::vector<row_fill> fills,
                  const std::vector<int> &widths);

  // The next token in the order added, owned by the caller; none once every
  // token has been taken. Ends the program when memory runs out.
  token *next_token();

 private:
  // Room for a record of n bytes at the end of the storage.
  std::string *room_for(std::size_t n);
  // The token of the next record; none when every record has been read.
  token *next_record();
  // Queues t, the start token of a cell, after the empty cells that its
  // span says come before it, and keeps its span for its end; releases t
  // when the cell does not come out.
  void place_cell(token *t);
  // Queues t, the end token of a cell, and the covered places after it.
  void end_cell(token *t);
  // Queues the places covered by a cell of the given span, after it.
  void cover(int columns);
  // Queues the tokens of row start t or row end t with their fills.
  void place_row(token *t);

  // The records: one tag byte per token, a short cell's text and a note's
  // decimal number after their tags, each ended by a NUL. A record lies
  // whole in one chunk; the first chunk goes once it has been read.
  std::deque<std::string> chunks_;
  std::size_t next_ = 0;    // where next_token reads in the first chunk
  // The start tokens of the long cells, in order: a long text is copied
  // once, into its token.
  token_queue long_cells_;
  // The grid layout, when set: each cell's span in order, the next one's
  // index, and a byte per row.
  std::vector<cell_span> spans_;
  std::size_t next_span_ = 0;
  std::vector<row_fill> fills_;
  std::string widths_;
  std::size_t next_row_ = 0;   // the row whose start comes out next
  std::size_t open_row_ = 0;   // the row whose start came out last
  cell_span open_;          // the span of the cell whose start came out last
  token_queue ready_;       // tokens to give out before the next record
};
