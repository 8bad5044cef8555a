// The token: the unit the token pipeline hands to the back-ends, and the
// queue that holds tokens while they move through the pipeline.
#pragma once

class table_cells;

// Token types.
enum {
  TOK_DOCUMENT = 0,
  TOK_PARAGRAPH = 1,
  TOK_TABLE = 2,
  TOK_CELL = 3,
  TOK_ROW = 4,
  TOK_CODE = 5,
  TOK_LIST = 6,
  TOK_ITEM = 7,
  TOK_BREAK = 8,
  TOK_GROUP = 9,  // the heading of a group of stories read after the body; start only
  TOK_TYPES = 10  // handler slots: types 0 to 9
};

struct token {
  int owned;  // 1: text is a string owned by the token (or null); 0: rows holds a count
  int type;   // token type, 0 to 9
  union {
    char *text;  // the token's text (any type but TOK_TABLE); on the TOK_ROW
                 // start of a table's first row, when the document gives
                 // them, its columns' widths in twips, parted by spaces
    long rows;   // TOK_TABLE only: the table's row count
  };
  int cols;  // TOK_TABLE: the table's column count; TOK_CODE start: 1 when the
             // field's result, not empty, is the paragraph run that follows
             // the pair; TOK_PARAGRAPH start: the run's place in its
             // paragraph (RUN_ flags); TOK_CELL start: the columns that the
             // cell spans when more than one, CELL_COVERED for a place
             // inside a cell that spans columns (its text is empty); TOK_ROW
             // start: 1 for a header row; else 0
  int end;   // 0: start token; 1: end token
  // TOK_PARAGRAPH start tokens of a Word document whose text has paragraph
  // marks: the heading level, 1 to 9, that the document gives the
  // paragraph (on every run of it); 0 for every other token.
  int heading;
  // In a Word document whose text has paragraph marks: on a TOK_BREAK of a
  // note reference mark, the number of the note it refers to; on the first
  // TOK_PARAGRAPH start token of a note's text, that note's number. Notes
  // are numbered from 1; 0 on every other token and where the number is
  // not known.
  int note;
  // On a TOK_BREAK that stands for a picture: the picture's number, from 1,
  // and its text its reference (see picture_reference); 0 on every other
  // token.
  int picture;
  // TOK_CELL start: the rows that the cell spans when more than one (a
  // cell merged down its column); CELL_COVERED for a place that the cell
  // above covers so (its text is empty; cols is that cell's); else 0.
  int row_span;
  // Inside the token pipeline only: the serial number of the paragraph mark
  // of the paragraph whose first run this is; 0 for every other token.
  long mark;
  // Inside the token pipeline only, on a TOK_TABLE start token: the table's
  // rows and cells, packed (owned), which get_token delivers after it;
  // none on every other token.
  table_cells *cells;
};

// The cols or row_span of a TOK_CELL start token for a place covered by a
// merged cell.
constexpr int CELL_COVERED = -1;

// The columns and rows that a TOK_CELL start token spans: 1 or more.
inline int cell_columns(const token *t) { return t->cols > 1 ? t->cols : 1; }
inline int cell_rows(const token *t) { return t->row_span > 1 ? t->row_span : 1; }
// Whether a TOK_CELL start token is a place that a merged cell covers.
inline bool cell_covered(const token *t) {
  return t->cols == CELL_COVERED || t->row_span == CELL_COVERED;
}

// A table nested in a cell stands in the text of the TOK_CELL start token of
// the cell around it: INNER_TABLE_BEGIN, then row by row each cell's text
// followed by INNER_CELL_END and, after the row's last cell, INNER_ROW_END;
// then INNER_TABLE_END. A nested cell's paragraphs are its lines, a table
// nested deeper among them. No other text holds these bytes.
constexpr char INNER_TABLE_BEGIN = 0x1C;
constexpr char INNER_CELL_END = 0x1B;
constexpr char INNER_ROW_END = 0x1A;
constexpr char INNER_TABLE_END = 0x19;

// The place of a paragraph run in its paragraph, and where its paragraph's
// structure comes from, in the cols field of its TOK_PARAGRAPH start token.
// Only a run without any flag, the first run of its paragraph as the author
// typed it in a text without paragraph marks, may begin a list item or be a
// heading by what its text says.
enum {
  RUN_CONTINUES = 1,  // a run of the same paragraph came before it: a field,
                      // break or note reference mark stands between them
  RUN_RESULT = 2,     // a field's result
  RUN_MARKED = 4,     // a run of a text with paragraph marks: the document's
                      // own properties say what is a heading or a list item
};

// Whether t, a TOK_PARAGRAPH start token, is its paragraph's first run.
inline bool is_first_run(const token *t) { return !(t->cols & RUN_CONTINUES); }
// Whether t, a TOK_PARAGRAPH start token, is typed text that opens its
// paragraph: its first run, and no field's result.
inline bool opens_paragraph(const token *t) { return !(t->cols & (RUN_CONTINUES | RUN_RESULT)); }
// Whether the text of t, a TOK_PARAGRAPH start token, decides whether its
// paragraph is a heading or begins a list item: typed text that opens its
// paragraph in a text whose paragraphs carry no marks.
inline bool text_decides(const token *t) { return t->cols == 0; }

// A new token of the given type and role owning a copy of text (which may be
// null). Ends the program when memory runs out.
token *new_token(int type, int end, const char *text);
// The same with a copy of the n bytes at text.
token *new_token_n(int type, int end, const char *text, long n);
// A new TOK_TABLE token with the given counts.
token *new_table_token(int end, long rows, int cols);
// Releases the token, its text when it owns it, and its packed cells.
void release_token(token *t);

// A first-in first-out queue of tokens; it owns the tokens it holds. Whole
// queues move by relinking. Every operation is constant time except
// reverse and destroy.
class token_queue {
 public:
  struct node {
    token *tok;
    node *next;
  };

  token_queue() = default;
  token_queue(const token_queue &) = delete;
  token_queue &operator=(const token_queue &) = delete;
  // Releases the tokens still held.
  ~token_queue() { release_all(); }

  void append(token *t);
  void prepend(token *t);
  // The first token, unlinked; none when the queue is empty.
  token *pop();
  // Moves every token of other (none or empty: nothing) to the end of this
  // queue; other is left empty.
  void append_all(token_queue *other);
  // Moves every token of other to the front of this queue, in their order.
  void prepend_all(token_queue *other);
  void reverse();
  // Releases every node and token; with release_self, also the queue
  // record itself (which must then have come from new).
  void destroy(int release_self);

  token *front() const { return head ? head->tok : nullptr; }
  bool empty() const { return count == 0; }

  node *head = nullptr;    // first node, or none
  node **tail = &head;     // the link the next appended node is attached to
  int count = 0;           // number of nodes

 private:
  void release_all();
};
