// The token pipeline's per-conversion state, and the call that delivers
// finished tokens from it.
#pragma once

#include <deque>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "tokens/field_nesting.h"
#include "tokens/paragraph_mark.h"
#include "tokens/read_code.h"
#include "tokens/table_cells.h"
#include "tokens/table_grid.h"
#include "tokens/token.h"

// The most columns a table has, as in Word: further cells of a row join the
// text of its last column, so that a table's storage and output stay within
// a constant factor of the document's size.
constexpr int max_table_columns = 63;

// The table under construction by the raw token reader.
struct pending_table {
  std::unique_ptr<table_cells> cells = std::make_unique<table_cells>();
                          // the table's rows, cells and the note marks that follow cells
  int rows = 0;           // rows completed so far
  int max_cols = 0;       // the largest number of cells in a completed row
  int cols = 0;           // cells in the open row; 0 when no row is open
  std::string cell_text;  // the text of the cell being read, up to a field or break in it
  token_queue held;       // the tokens of paragraphs read while a row is open: the next
                          // cell mark claims them for its cell; else they follow the table
  std::string last_cell;  // the text of the open row's last column, once the
                          // row has all its columns; stored when the row closes
  token_queue cell_notes; // the note reference marks of the cell being read: they
                          // follow the cell
  bool page_broken = false;  // a page break stood in the cell being read after its
                             // latest text: the cell's next text begins a line
  std::vector<row_shape> shapes;  // each completed row's shape: the cells its text had,
                                  // and what its table mark says of them
  bool shaped = false;       // a row's mark gave cell boundaries: the table is laid
                             // out on a grid
  bool keep_shapes = false;  // the text has marks: rows keep their shapes
  std::string row_mark;      // the mark that gave the last row its shape, when one
                             // did (rows of a table mostly share one)
  bool inner_open = false;   // a table nested in the cell being read is open in
                             // cell_text (see INNER_TABLE_BEGIN)
};

// One open list of the list stage.
struct list_record {
  list_record *next = nullptr;  // the enclosing open list
  int kind = 0;                 // 0 itemize, 1 enumerate, 2 listalpha
  int loose_runs = 0;           // paragraph runs since the last item that were not items
  int loose_chars = 0;          // total characters of those runs' texts
  int items = 0;                // items so far
  int last_label = 0;           // last number or letter code; 0 for bullets
  token_queue *item_tokens = nullptr;  // tokens not yet released to the output (owned)
  int start_sent = 0;           // 1 once the list's start token has gone to the output
};

// One open automatic list of a Word document.
struct word_list {
  int level = 0;               // 0 to 8
  const char *kind = nullptr;  // the list kind's name (see list_kind_name)
  int items = 0;               // items so far
};

struct token_reader {
  // A new reader over in, which the caller keeps alive and owns and does
  // not read from otherwise. With marks, the text carries paragraph marks
  // (see paragraph_mark.h), and the lists and headings of the document
  // come from them.
  explicit token_reader(std::istream &in, bool marks = false);
  token_reader(const token_reader &) = delete;
  token_reader &operator=(const token_reader &) = delete;
  // Releases every token still held, the pending table and open lists.
  ~token_reader();

  std::string unit;                  // the collected text of the current unit (storage
                                     // reused from one unit to the next)
  code_reader input;                 // the document text stream
  field_nesting fields;              // the fields open where the input stands
  const char *position = nullptr;    // where the next piece starts; none: no unit in hand
  int terminator = 0;                // how the unit ended: 0 paragraph, 1 cell, 2 row, 7 end
  token_queue raw_queue;             // raw tokens not yet taken by read_token
  token *lookahead = nullptr;        // one token held back by read_token
  int ended = 0;                     // 1 once the document end token has been queued
  int group_headings = 0;            // 1: the group mark opens a group heading; 0: it is
                                     // dropped like any other control character
  int heading = 0;                   // 1: the unit in hand is a group heading
  int run_place = 0;                 // the RUN_ flags (token.h) of the unit's next
                                     // paragraph run
  pending_table *table = nullptr;    // the table being built
  list_record *lists = nullptr;      // top of the stack of open lists
  token_queue out_queue;             // finished tokens waiting to be delivered
  table_cells *unpacking = nullptr;  // the cells of the table whose start token went out
                                     // last, until all are delivered (owned)
  token_queue *requeue = nullptr;    // tokens to be routed again (owned)
  token_queue window;                // tokens examined by the field-paragraph filter
                                     // and not yet delivered, in order

  // Paragraph marks.
  bool marked = false;               // the text carries paragraph marks
  std::string unit_mark;             // the contents of the current unit's mark, if any
  bool unit_mark_read = false;       // the current unit's mark has been read
  int unit_heading = 0;              // the current unit's heading level
  int unit_depth = 0;                // the current unit's table depth from its mark (0: none)
  bool unit_row_end = false;         // the current unit's mark says it ends a row
  bool unit_cell_end = false;        // the current unit's mark says it ends a cell of a
                                     // nested table
  std::deque<int> unit_notes;        // for each note mark of the current unit not yet made
                                     // a token, in order: the note it refers to, or 0
  std::deque<std::string> unit_pictures;  // the references of the current unit's
                                     // picture places not yet made tokens, in order
  long marks_made = 0;               // serial number of the last mark taken
  std::deque<paragraph_mark> marks;  // marks whose runs have not been routed
  std::vector<word_list> word_lists; // the open automatic lists, innermost last
};

// The next finished token, owned by the caller; none once the document end
// token has been delivered.
token *get_token(token_reader *reader);
