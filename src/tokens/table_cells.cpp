#include "tokens/table_cells.h"

#include <cstdlib>
#include <cstring>

#include "tokens/char_class.h"

namespace {

enum tag : char { ROW_START = 'R', ROW_END = 'r', CELL_START = 'C', CELL_END = 'c', NOTE = 'N' };

}  // namespace

void table_cells::start_row() { packed_.push_back(ROW_START); }

void table_cells::add_cell(const char *text, long n) {
  packed_.push_back(CELL_START);
  packed_.append(text, static_cast<std::size_t>(n));
  packed_.push_back('\0');
  packed_.push_back(CELL_END);
}

void table_cells::add_note(int note) {
  packed_.push_back(NOTE);
  packed_.append(std::to_string(note));
  packed_.push_back('\0');
}

void table_cells::end_row() { packed_.push_back(ROW_END); }

token *table_cells::next_token() {
  if (next_ >= packed_.size()) return nullptr;
  const char tag = packed_[next_++];
  // The text of a cell or a note, which the NUL after it ends.
  const char *text = packed_.c_str() + next_;
  switch (tag) {
    case ROW_START: return new_token(TOK_ROW, 0, nullptr);
    case ROW_END: return new_token(TOK_ROW, 1, nullptr);
    case CELL_END: return new_token(TOK_CELL, 1, nullptr);
    case CELL_START: {
      const long n = static_cast<long>(std::strlen(text));
      next_ += n + 1;
      return new_token_n(TOK_CELL, 0, text, n);
    }
    default: {  // NOTE
      next_ += std::strlen(text) + 1;
      const char mark[] = {static_cast<char>(CC_NOTE_MARK), '\0'};
      token *t = new_token(TOK_BREAK, 0, mark);
      t->note = static_cast<int>(std::strtol(text, nullptr, 10));
      return t;
    }
  }
}
