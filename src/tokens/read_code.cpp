#include "tokens/read_code.h"

#include <streambuf>
#include <string>

#include "tokens/char_class.h"

namespace {

// The character read ahead after a 7, or -1 for none.
int pushback = -1;

// The next byte value (0 to 255) of input, or -1 at its end. Takes the byte
// from the stream buffer directly and keeps the stream's state as get would.
int next_byte(std::istream &input) {
  std::streambuf *buffer = input.rdbuf();
  if (!input.good() || buffer == nullptr) {
    input.setstate(std::ios::failbit);
    return -1;
  }
  int c = buffer->sbumpc();
  if (c == std::char_traits<char>::eof()) {
    input.setstate(std::ios::eofbit | std::ios::failbit);
    return -1;
  }
  return c;
}

}  // namespace

int read_code(std::istream &input) {
  int c = pushback;
  pushback = -1;
  if (c < 0 && (c = next_byte(input)) < 0) return -1;
  unsigned char code = char_class[c];
  if (code == CLASS_TEXT) return c;
  if (code == CC_CELL) {
    int next = next_byte(input);
    if (next == 7) return CC_FLAG | CC_ROW;
    pushback = next;  // at the end of input nothing is pushed back
    return CC_FLAG | CC_CELL;
  }
  return CC_FLAG | code;
}

void clear_pushback() { pushback = -1; }
