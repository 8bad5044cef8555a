#include "tokens/raw_reader.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tokens/char_class.h"
#include "tokens/unit_reader.h"

namespace {

// The most storage that a unit's text keeps between units.
const size_t kept_unit_capacity = size_t{1} << 16;

// Moves the note reference marks of notes (left empty) into cells.
void pack_notes(table_cells *cells, token_queue *notes) {
  while (token *t = notes->pop()) {
    cells->add_note(t->note);
    release_token(t);
  }
}

// Adds the n characters at text to the text of the open cell. A page break
// in a cell leaves the table (a table has no pages of its own) and parts
// the text around it as a line break does.
void add_cell_text(pending_table *table, const char *text, size_t n) {
  if (n == 0) return;
  std::string &cell = table->cell_text;
  if (table->page_broken && !cell.empty() && cell.back() != '\n') cell.push_back('\n');
  table->page_broken = false;
  cell.append(text, n);
}

// Whether text of a nested table's cell stands at the end of text, after
// the last cell or row that ended there.
bool inner_cell_pending(const std::string &text) {
  const char last = text.empty() ? INNER_TABLE_BEGIN : text.back();
  return last != INNER_TABLE_BEGIN && last != INNER_CELL_END && last != INNER_ROW_END;
}

// Ends the row of the table nested in the open cell: text after its last
// cell is a cell of its own, without the line end that closed its last
// paragraph.
void end_inner_row(std::string *text) {
  if (inner_cell_pending(*text)) {
    if (text->back() == '\n') text->pop_back();
    text->push_back(INNER_CELL_END);
  }
  if (text->back() != INNER_TABLE_BEGIN && text->back() != INNER_ROW_END)
    text->push_back(INNER_ROW_END);
}

// Closes the table nested in the open cell, if one is open: the text after
// it is the outer cell's again.
void close_inner_table(pending_table *table) {
  if (!table->inner_open) return;
  end_inner_row(&table->cell_text);
  table->cell_text.push_back(INNER_TABLE_END);
  table->inner_open = false;
}

// Stores the text of the open cell as a cell of the open row, opening a row
// when none is open. The cells of a row from its last column on are kept as
// one text, joined by spaces, until the row closes.
void store_cell(pending_table *table) {
  close_inner_table(table);
  std::string &text = table->cell_text;
  if (table->cols == 0) table->cells->start_row();
  if (table->cols < max_table_columns - 1) {
    table->cells->add_cell(text.data(), static_cast<long>(text.size()));
    pack_notes(table->cells.get(), &table->cell_notes);
    table->cols++;
  } else {
    if (table->cols == max_table_columns) table->last_cell.push_back(' ');
    table->last_cell.append(text);
    table->cols = max_table_columns;
  }
  text.clear();
  table->page_broken = false;
}

// The pending table, opened when none is.
pending_table *open_table(token_reader *reader) {
  if (reader->table == nullptr) {
    reader->table = new pending_table;
    reader->table->keep_shapes = reader->marked;
  }
  return reader->table;
}

// Closes the open row of table, if any, counting it; shape is what the
// row's mark says of its cells. A row that gives more cells than its text
// had gets empty ones.
void close_row(pending_table *table, row_shape shape) {
  const int given = shape.bounds.empty() ? 0 : static_cast<int>(shape.bounds.size()) - 1;
  while (table->cols < given && table->cols < max_table_columns) store_cell(table);
  if (table->cols == 0) return;
  if (table->cols == max_table_columns) {
    std::string &last = table->last_cell;
    table->cells->add_cell(last.data(), static_cast<long>(last.size()));
    if (last.capacity() > kept_unit_capacity) std::string().swap(last);
    last.clear();
  }
  pack_notes(table->cells.get(), &table->cell_notes);
  table->cells->end_row();
  if (table->max_cols < table->cols) table->max_cols = table->cols;
  table->row_mark.clear();
  if (table->keep_shapes) {
    if (given > 0) table->shaped = true;
    shape.cells = table->cols;
    table->shapes.push_back(std::move(shape));
  }
  table->rows++;
  table->cols = 0;
}

// Moves the pending table, whole, to the raw queue and releases it: its
// start token carries its cells. The paragraphs held after it (no cell mark
// came to claim them) follow it.
void emit_table(token_reader *reader) {
  pending_table *table = reader->table;
  close_row(table, row_shape());
  int cols = table->max_cols;
  if (table->shaped) {
    std::vector<cell_span> spans;
    std::vector<row_fill> fills;
    std::vector<int> widths;
    cols = lay_out_grid(table->shapes, &spans, &fills, &widths);
    table->cells->set_layout(std::move(spans), std::move(fills), widths);
  }
  token *start = new_table_token(0, table->rows, cols);
  start->cells = table->cells.release();
  reader->raw_queue.append(start);
  reader->raw_queue.append(new_table_token(1, table->rows, cols));
  reader->raw_queue.append_all(&table->cell_notes);
  reader->raw_queue.append_all(&table->held);
  delete table;
  reader->table = nullptr;
}

// Whether the paragraph being read may lie inside a table cell: a row is
// open (a cell of it has ended, the row has not). The paragraphs of a cell
// but its last, and the rows and cells of a table nested in a cell, end
// with paragraph marks.
bool in_open_row(const token_reader *reader) {
  return reader->terminator == CC_PARAGRAPH && reader->table != nullptr &&
         reader->table->cols > 0;
}

// Where the tokens of the paragraph being read go: held by the pending
// table while a row is open, else to the raw queue.
token_queue *paragraph_queue(token_reader *reader) {
  return in_open_row(reader) ? &reader->table->held : &reader->raw_queue;
}

// The next cell mark claims the paragraphs held: their texts, a line each,
// begin the cell, and their note references follow it; their fields and page
// breaks go out before the table, and a field's result stays in the cell.
void claim_held(token_reader *reader) {
  pending_table *table = reader->table;
  while (token *t = table->held.pop()) {
    if (t->type == TOK_PARAGRAPH) {
      if (t->end) table->cell_text.push_back('\n');
      else if (t->text != nullptr) add_cell_text(table, t->text, std::strlen(t->text));
      release_token(t);
      continue;
    }
    if (t->type == TOK_CODE) t->cols = 0;
    if (t->type == TOK_BREAK && t->text[0] == CC_PAGE_BREAK) table->page_broken = true;
    (t->note > 0 ? table->cell_notes : reader->raw_queue).append(t);
  }
}

// Adds the run's text to the open cell of the pending table, opening a
// table when none is open. A run that fields or breaks follow leaves the
// cell open; the unit's last run completes it, and ends_row then closes the
// row after it.
void add_cell(token_reader *reader, const piece &run, bool ends_row) {
  pending_table *table = open_table(reader);
  close_inner_table(table);
  if (!table->held.empty()) claim_held(reader);
  add_cell_text(table, run.text, static_cast<size_t>(run.length));
  if (run.code & PIECE_MORE) return;
  store_cell(table);
  if (ends_row) close_row(table, row_shape());
}

// Adds the run's text to the open cell as a line of it: the run is a
// paragraph that a table mark puts in a cell, but not at its end.
void add_cell_paragraph(token_reader *reader, const piece &run) {
  pending_table *table = open_table(reader);
  close_inner_table(table);
  if (!table->held.empty()) claim_held(reader);
  add_cell_text(table, run.text, static_cast<size_t>(run.length));
  if (!(run.code & PIECE_MORE)) table->cell_text.push_back('\n');
}

// Adds the run, a paragraph of a table nested in the open cell, to the
// nested table there, opening one when none is: the paragraph ends a cell
// or a row of it, or is a line of its cell. The paragraphs of a table
// nested deeper are lines of that cell; their row ends add none.
void add_inner_paragraph(token_reader *reader, const piece &run) {
  pending_table *table = open_table(reader);
  if (!table->held.empty()) claim_held(reader);
  std::string &text = table->cell_text;
  if (!table->inner_open) {
    if (!text.empty() && text.back() != '\n') text.push_back('\n');
    text.push_back(INNER_TABLE_BEGIN);
    table->inner_open = true;
  }
  add_cell_text(table, run.text, static_cast<size_t>(run.length));
  if (run.code & PIECE_MORE) return;
  const bool own = reader->unit_depth == 2;
  if (own && reader->unit_row_end) end_inner_row(&text);
  else if (own && reader->unit_cell_end) text.push_back(INNER_CELL_END);
  else if (!reader->unit_row_end) text.push_back('\n');
}

// Ends the open row with the run, a row end that a table mark gives the
// row's shape: text before it that no cell mark ended is a cell of its own.
// A mark like the last row's gives its shape without being read again.
void end_marked_row(token_reader *reader, const piece &run) {
  if (run.code & PIECE_MORE) return;
  pending_table *table = open_table(reader);
  close_inner_table(table);
  if (!table->held.empty()) claim_held(reader);
  if (!table->cell_text.empty()) store_cell(table);
  row_shape shape;
  if (!table->row_mark.empty() && table->row_mark == reader->unit_mark) {
    shape = table->shapes.back();
  } else {
    parse_row_shape(reader->unit_mark, &shape);
  }
  const long rows = table->rows;
  close_row(table, std::move(shape));
  if (table->rows > rows && table->keep_shapes) table->row_mark = reader->unit_mark;
}

// In a text with marks, gives t, a run of the current unit, the unit's
// heading level, and when t is its first run the unit's mark (an empty one
// when the unit has none).
void attach_mark(token_reader *reader, token *t) {
  if (!reader->marked) return;
  t->heading = reader->unit_heading;
  if (!is_first_run(t)) return;
  paragraph_mark mark;
  mark.serial = ++reader->marks_made;
  parse_paragraph_mark(reader->unit_mark, &mark);
  t->mark = reader->marks_made;
  t->note = mark.note;
  reader->marks.push_back(std::move(mark));
}

// Queues a paragraph run, after the table that the paragraph closes; inside
// an open row, the pending table holds it. The runs after it continue its
// paragraph.
void add_paragraph_run(token_reader *reader, const piece &run) {
  if (reader->table != nullptr && !in_open_row(reader)) emit_table(reader);
  token_queue *queue = paragraph_queue(reader);
  token *t = new_token_n(TOK_PARAGRAPH, 0, run.text, run.length);
  t->cols = reader->run_place | (reader->marked ? RUN_MARKED : 0);
  reader->run_place = RUN_CONTINUES;
  attach_mark(reader, t);
  queue->append(t);
  if (!(run.code & PIECE_MORE)) queue->append(new_token(TOK_PARAGRAPH, 1, nullptr));
}

// Queues a field pair. In a paragraph, a field whose result follows says so,
// and so does the result: it is the next run. In a cell the pair goes out
// before the table and the result stays in the cell.
void add_field(token_reader *reader, const piece &field) {
  token *start = new_token_n(TOK_CODE, 0, field.text, field.length);
  bool in_paragraph = reader->terminator == CC_PARAGRAPH && reader->unit_depth == 0;
  start->cols = (field.code & PIECE_RESULT) && in_paragraph ? 1 : 0;
  if (start->cols) reader->run_place |= RUN_RESULT;
  token_queue *queue = paragraph_queue(reader);
  queue->append(start);
  queue->append(new_token(TOK_CODE, 1, nullptr));
}

// Whether a marked table is pending and the text stands where its next
// row begins: no cell of it, nor any text, has been read.
bool starts_marked_row(const token_reader *reader) {
  const pending_table *table = reader->table;
  return table != nullptr && table->shaped && table->cols == 0 && table->cell_text.empty() &&
         table->held.empty();
}

// Queues a page break or note reference mark (code); a note reference mark
// takes its note's number with it, and in a cell follows the cell.
void add_break(token_reader *reader, int code) {
  const char mark[] = {static_cast<char>(code), '\0'};
  token *t = new_token(TOK_BREAK, 0, mark);
  if (code == CC_NOTE_MARK && !reader->unit_notes.empty()) {
    t->note = reader->unit_notes.front();
    reader->unit_notes.pop_front();
  }
  bool in_cell = reader->terminator == CC_CELL || reader->terminator == CC_ROW ||
                 reader->unit_depth > 0;
  // A page break before a row of a table that its marks lay out (a
  // section's or a page's start) ends the table there: the rows after it
  // are a table of their own.
  if (code == CC_PAGE_BREAK && starts_marked_row(reader)) emit_table(reader);
  if (in_cell) open_table(reader);
  if (in_cell && code == CC_PAGE_BREAK) reader->table->page_broken = true;
  if (t->note > 0 && in_cell) {
    reader->table->cell_notes.append(t);
    return;
  }
  paragraph_queue(reader)->append(t);
}

// Queues a picture's place, the next of the unit's pictures, as its
// paragraph's break; in a cell it goes out before the table, as a page
// break does.
void add_picture(token_reader *reader) {
  if (reader->unit_pictures.empty()) return;
  token *t = new_token(TOK_BREAK, 0, reader->unit_pictures.front().c_str());
  reader->unit_pictures.pop_front();
  picture_reference ref;
  if (parse_picture_reference(t->text, &ref)) t->picture = ref.number;
  bool in_cell = reader->terminator == CC_CELL || reader->terminator == CC_ROW;
  if (in_cell && reader->table == nullptr) reader->table = new pending_table;
  paragraph_queue(reader)->append(t);
}

// Queues a group heading with the run's text, after the table before it.
void add_group_heading(token_reader *reader, const piece &run) {
  if (reader->table != nullptr) emit_table(reader);
  reader->raw_queue.append(new_token_n(TOK_GROUP, 0, run.text, run.length));
}

// Whether the unit in hand ends a row of an outermost table by its mark.
bool ends_marked_row(const token_reader *reader) {
  return reader->unit_row_end && reader->unit_depth == 1;
}

}  // namespace

bool tokenize_piece(token_reader *reader) {
  piece p = next_piece(reader);
  if (p.code == CC_END) {
    // A table still open when the document ends is the document's last.
    if (reader->table == nullptr) return false;
    emit_table(reader);
    return true;
  }
  switch (p.code & ~(PIECE_MORE | PIECE_RESULT)) {
    case CC_PARAGRAPH:
      if (reader->heading && !(p.code & PIECE_MORE))
        add_group_heading(reader, p);
      else if (ends_marked_row(reader))
        end_marked_row(reader, p);
      else if (reader->unit_depth > 1)
        add_inner_paragraph(reader, p);
      else if (reader->unit_depth > 0)
        add_cell_paragraph(reader, p);
      else
        add_paragraph_run(reader, p);
      break;
    case CC_CELL:
      if (ends_marked_row(reader))
        end_marked_row(reader, p);
      else
        add_cell(reader, p, false);
      break;
    case CC_ROW:
      if (ends_marked_row(reader))
        end_marked_row(reader, p);
      else
        add_cell(reader, p, true);
      break;
    case CC_FIELD_BEGIN:
      add_field(reader, p);
      break;
    case CC_PAGE_BREAK:
    case CC_NOTE_MARK:
      add_break(reader, p.code);
      break;
    case CC_PICTURE:
      add_picture(reader);
      break;
    default:  // a run at the end of the input that a field or break follows
      break;
  }
  // The unit's last run is in its token now: the unit's text is emptied at
  // once. A long unit's storage is released, so that a long paragraph is not
  // held twice; an ordinary unit's storage is kept for the next unit.
  if (reader->position == nullptr) {
    if (reader->unit.capacity() > kept_unit_capacity) std::string().swap(reader->unit);
    reader->unit.clear();
  }
  return true;
}

token *next_raw_token(token_reader *reader) {
  while (reader->raw_queue.empty()) {
    if (!tokenize_piece(reader)) return nullptr;
  }
  return reader->raw_queue.pop();
}
