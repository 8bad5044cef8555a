#include "util/fill.h"

#include <cstring>

namespace {

// Appends a NUL-terminated string.
void add_string(tblock *block, const char *s) {
  block->add_text(s, static_cast<int>(std::strlen(s)));
}

}  // namespace

tblock *fill_text(const char *text, const char *brk, const char *nl, int width, int offset) {
  tblock *block = new tblock;
  long room = static_cast<long>(width) - offset;
  bool pending_space = false;
  const char *word = text;
  for (const char *p = text;; ++p) {
    char c = *p;
    if (c != ' ' && c != '\n' && c != '\0') continue;
    long length = p - word;
    // The test is made even for an empty word: a full line with a space
    // pending is broken before the next word or the end.
    if (length + (pending_space ? 1 : 0) > room) {
      add_string(block, brk);
      room = width;
      pending_space = false;
    }
    if (length > 0) {
      if (pending_space) {
        block->add_char(' ');
        --room;
      }
      block->add_text(word, static_cast<int>(length));
      room -= length;
      pending_space = true;
    }
    if (c == '\n') {
      add_string(block, nl);
      room = width;
      pending_space = false;
    }
    if (c == '\0') break;
    word = p + 1;
  }
  return block;
}
