/*
 * Packs a table's tokens as tagged byte records in a deque of chunk strings while the table is
 * read, and unpacks them in the same order through next_token. start_row, add_cell, add_note and
 * end_row append records. Once set_layout has given spans, next_token passes each cell or row
 * token through place_cell, end_cell or place_row, which queue it in ready_ with its span and any
 * empty filler cells. next_record reads the front chunk at next_ and drops the chunk once it has
 * been read through. Long cells keep their tokens in long_cells_, which are popped in the order of
 * their L tags.
 */
#include "tokens/table_cells.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "tokens/char_class.h"

namespace {

// Each token is one tag byte; only a C or N tag is followed by text and a NUL, so the tag alone
// says how far a record reaches.
enum tag : char {
  ROW_START = 'R',
  ROW_END = 'r',
  CELL_START = 'C',  // a short cell: its text follows
  LONG_CELL = 'L',   // a long cell: its start token waits in long_cells_
  CELL_END = 'c',
  NOTE = 'N',
};

// The bytes of a chunk of records.
const std::size_t chunk_bytes = 65536;
// A cell text of this many bytes or more is long.
const long long_cell_bytes = 4096;

}  // namespace

std::string *table_cells::room_for(std::size_t n) {
  // A record never straddles chunks: when n bytes would pass the reserved capacity a new chunk
  // starts, so next_record finds a record's text in one chunk.
  if (chunks_.empty() || chunks_.back().size() + n > chunks_.back().capacity()) {
    chunks_.emplace_back();
    chunks_.back().reserve(chunk_bytes);
  }
  return &chunks_.back();
}

void table_cells::start_row() { room_for(1)->push_back(ROW_START); }

void table_cells::add_cell(const char *text, long n) {
  // A long text goes straight into its token and is copied once; the L record only marks where
  // that token comes out.
  if (n >= long_cell_bytes) {
    long_cells_.append(new_token_n(TOK_CELL, 0, text, n));
    std::string *chunk = room_for(2);
    chunk->push_back(LONG_CELL);
    chunk->push_back(CELL_END);
    return;
  }
  // Tag, text, NUL and end tag: a two-byte cell "ab" takes five bytes.
  std::string *chunk = room_for(static_cast<std::size_t>(n) + 3);
  chunk->push_back(CELL_START);
  chunk->append(text, static_cast<std::size_t>(n));
  chunk->push_back('\0');
  chunk->push_back(CELL_END);
}

void table_cells::add_note(int note) {
  const std::string number = std::to_string(note);
  std::string *chunk = room_for(number.size() + 2);
  chunk->push_back(NOTE);
  chunk->append(number);
  chunk->push_back('\0');
}

void table_cells::end_row() { room_for(1)->push_back(ROW_END); }

void table_cells::set_layout(std::vector<cell_span> spans, std::vector<row_fill> fills,
                             const std::vector<int> &widths) {
  spans_ = std::move(spans);
  fills_ = std::move(fills);
  // Widths 1440 and 720 give "1440 720".
  for (int w : widths) widths_.append(widths_.empty() ? "" : " ").append(std::to_string(w));
}

namespace {

// A new empty cell's start token with the given columns value.
token *empty_cell(int cols) {
  token *t = new_token(TOK_CELL, 0, "");
  t->cols = cols;
  return t;
}

}  // namespace

void table_cells::place_cell(token *t) {
  // Past the last span a cell takes the default span: no gap, one column, one row.
  open_ = next_span_ < spans_.size() ? spans_[next_span_++] : cell_span();
  if (open_.dropped) {
    release_token(t);
    return;
  }
  // Each gap column gets an empty start and end pair ahead of the cell.
  for (int i = 0; i < open_.gap; ++i) {
    ready_.append(empty_cell(0));
    ready_.append(new_token(TOK_CELL, 1, nullptr));
  }
  // A covered cell's text is dropped; an empty cell marked CELL_COVERED holds its place.
  if (open_.covered) {
    release_token(t);
    t = empty_cell(0);
    t->row_span = CELL_COVERED;
  }
  t->cols = open_.columns > 1 ? open_.columns : 0;
  if (!open_.covered) t->row_span = open_.rows > 1 ? open_.rows : 0;
  ready_.append(t);
}

void table_cells::end_cell(token *t) {
  // A dropped cell's start was released in place_cell, so its end goes too.
  if (open_.dropped) {
    release_token(t);
    return;
  }
  ready_.append(t);
  cover(open_.columns);
}

void table_cells::cover(int columns) {
  // A cell spanning 3 columns is followed by 2 covered empty cells.
  for (int i = 1; i < columns; ++i) {
    ready_.append(empty_cell(CELL_COVERED));
    ready_.append(new_token(TOK_CELL, 1, nullptr));
  }
}

void table_cells::place_row(token *t) {
  if (!t->end) {
    // Only the first row's start is swapped for one carrying the widths text.
    if (next_row_ == 0 && !widths_.empty()) {
      release_token(t);
      t = new_token(TOK_ROW, 0, widths_.c_str());
    }
    open_row_ = next_row_++;
    if (open_row_ < fills_.size() && fills_[open_row_].header) t->cols = 1;
  } else if (open_row_ < fills_.size() && fills_[open_row_].rest > 0) {
    const int rest = fills_[open_row_].rest;
    ready_.append(empty_cell(rest > 1 ? rest : 0));
    ready_.append(new_token(TOK_CELL, 1, nullptr));
    cover(rest);
  }
  ready_.append(t);
}

token *table_cells::next_token() {
  while (ready_.empty()) {
    token *t = next_record();
    if (t == nullptr) return nullptr;
    // Without a layout each record's token comes out as read.
    if (spans_.empty()) return t;
    if (t->type == TOK_CELL) {
      if (t->end) end_cell(t);
      else place_cell(t);
    } else if (t->type == TOK_ROW) {
      place_row(t);
    } else {
      ready_.append(t);
    }
  }
  return ready_.pop();
}

token *table_cells::next_record() {
  if (chunks_.empty()) return nullptr;
  const std::string &chunk = chunks_.front();
  const char tag = chunk[next_++];
  // The text of a short cell or a note, which the NUL after it ends.
  const char *text = chunk.c_str() + next_;
  token *t;
  switch (tag) {
    case ROW_START: t = new_token(TOK_ROW, 0, nullptr); break;
    case ROW_END: t = new_token(TOK_ROW, 1, nullptr); break;
    case CELL_END: t = new_token(TOK_CELL, 1, nullptr); break;
    case LONG_CELL: t = long_cells_.pop(); break;
    case CELL_START: {
      const long n = static_cast<long>(std::strlen(text));
      // Steps past the text and its NUL to the next tag.
      next_ += n + 1;
      t = new_token_n(TOK_CELL, 0, text, n);
      break;
    }
    default: {  // NOTE
      next_ += std::strlen(text) + 1;
      const char mark[] = {static_cast<char>(CC_NOTE_MARK), '\0'};
      t = new_token(TOK_BREAK, 0, mark);
      t->note = static_cast<int>(std::strtol(text, nullptr, 10));
      break;
    }
  }
  // The chunk is fully read, so its storage goes and reading restarts at the next chunk's start.
  if (next_ == chunk.size()) {
    chunks_.pop_front();
    next_ = 0;
  }
  return t;
}
