// The six table handlers, written once for the output formats. A
// format's per-conversion state derives from table_fields<its table class>
// and puts the handlers of this file, instantiated for its state, into the
// TOK_TABLE, TOK_ROW and TOK_CELL slots of its output_format:
//
//   struct latex_state : table_fields<latex_table> {
//     int in_paragraph = 0;
//     void table_opened() { in_paragraph = 0; }  // hides the empty hook
//   };
//   ...
//   /* TOK_TABLE */ {table_start<latex_state>, table_end<latex_state>},
//   /* TOK_CELL  */ {cell_start<latex_state>, cell_end<latex_state>},
//   /* TOK_ROW   */ {row_start<latex_state>, row_end<latex_state>},
//
// The table class needs a constructor (ncols, nrows), set_cell(int col,
// int row, const char *text) and print_table(int width, FILE *out) (see
// format/table_model.h). A format whose rows do not depend on each other
// may write each row as it ends, through the state's row_ended hook.
#pragma once

#include <climits>
#include <cstdio>
#include <string>

#include "format/inner_tables.h"
#include "format/output_format.h"
#include "util/translate.h"

// The table fields of a back-end state. Destroying the state destroys a
// table that was started and never ended, without printing it.
template <class Table>
struct table_fields {
  using table_type = Table;

  table_fields() = default;
  table_fields(const table_fields &) = delete;
  table_fields &operator=(const table_fields &) = delete;
  ~table_fields() { delete table; }

  Table *table = nullptr;  // the table being collected (owned); null outside a table
  int cur_col = 0;         // the column that the next cell fills
  int cur_row = 0;         // the row of the cells being collected
  std::string cell_text;   // a cell's substituted text; storage reused from cell to cell

  // Hooks. A state declares its own member of the same name to change one.
  // Called when a table has been created.
  void table_opened() {}
  // Called when a row of the table has ended, before cur_row moves on.
  void row_ended(const output_format *, FILE *) {}
  // Called when a row starts, with its start token (a header row's cols is 1).
  void row_opened(const token *) {}
  // Called after a cell's text has been stored, with its start token,
  // which tells what the cell spans (see token.h).
  void cell_placed(const token *) {}
  // The map through which cell texts are substituted before they are
  // stored; null: cells are stored unchanged.
  static constexpr const subst_map *cell_map = nullptr;
  // Whether the table takes a cell's nested tables as they stand in its
  // text (see format/inner_tables.h); else they become lines of the cell.
  static constexpr bool keeps_inner_tables = false;
  std::string flat_text;   // a cell's text with its nested tables as lines
};

// TOK_TABLE start: creates the table with the token's column and row counts.
template <class State>
void table_start(const token *t, const output_format *, FILE *, void *state) {
  State *s = static_cast<State *>(state);
  s->cur_col = 0;
  s->cur_row = 0;
  delete s->table;  // tables never nest; do not leak one left open
  int rows = t->rows > INT_MAX ? INT_MAX : static_cast<int>(t->rows);
  s->table = new typename State::table_type(t->cols, rows);
  s->table_opened();
}

// TOK_TABLE end: prints the table at the format's width and releases it.
template <class State>
void table_end(const token *, const output_format *format, FILE *out, void *state) {
  State *s = static_cast<State *>(state);
  if (s->table == nullptr) return;
  s->table->print_table(format->width, out);
  delete s->table;
  s->table = nullptr;
}

// TOK_ROW start: the row's cells start at the first column.
template <class State>
void row_start(const token *t, const output_format *, FILE *, void *state) {
  State *s = static_cast<State *>(state);
  s->cur_col = 0;
  s->row_opened(t);
}

// TOK_ROW end: the next cells belong to the next row.
template <class State>
void row_end(const token *, const output_format *format, FILE *out, void *state) {
  State *s = static_cast<State *>(state);
  s->row_ended(format, out);
  s->cur_row += 1;
}

// TOK_CELL start: stores the cell's text (substituted through the state's
// cell_map when it has one) at the current column and row.
template <class State>
void cell_start(const token *t, const output_format *, FILE *, void *state) {
  State *s = static_cast<State *>(state);
  if (s->table == nullptr) return;
  const char *text = t->text == nullptr ? "" : t->text;
  if (!State::keeps_inner_tables && has_inner_table(text)) {
    flatten_inner_tables(text, &s->flat_text);
    text = s->flat_text.c_str();
  }
  // A plain test: the sanitizer build does not take the address of an
  // object defined elsewhere as a constant.
  if (const subst_map *map = State::cell_map) {
    s->cell_text.clear();
    translate_into(&s->cell_text, text, *map);
    s->table->set_cell(s->cur_col, s->cur_row, s->cell_text.c_str());
  } else {
    s->table->set_cell(s->cur_col, s->cur_row, text);
  }
  s->cell_placed(t);
}

// TOK_CELL end: the next cell fills the next column.
template <class State>
void cell_end(const token *, const output_format *, FILE *, void *state) {
  static_cast<State *>(state)->cur_col += 1;
}
