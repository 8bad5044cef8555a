#include "util/fill.h"

#include <cstring>

void fill_into(std::string *out, const char *text, const char *brk, const char *nl, int width,
               int offset) {
  const size_t brk_length = std::strlen(brk);
  const size_t nl_length = std::strlen(nl);
  long room = static_cast<long>(width) - offset;
  bool pending_space = false;
  const char *word = text;
  for (const char *p = text;; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // Nearly every character lies above the space: one test passes it.
    if (c > ' ' || (c != ' ' && c != '\n' && c != '\0')) continue;
    long length = p - word;
    // The test is made even for an empty word: a full line with a space
    // pending is broken before the next word or the end.
    if (length + (pending_space ? 1 : 0) > room) {
      out->append(brk, brk_length);
      room = width;
      pending_space = false;
    }
    if (length > 0) {
      if (pending_space) {
        out->push_back(' ');
        --room;
      }
      out->append(word, length);
      room -= length;
      pending_space = true;
    }
    if (c == '\n') {
      out->append(nl, nl_length);
      room = width;
      pending_space = false;
    }
    if (c == '\0') break;
    word = p + 1;
  }
}

tblock *fill_text(const char *text, const char *brk, const char *nl, int width, int offset) {
  std::string filled;
  fill_into(&filled, text, brk, nl, width, offset);
  tblock *block = new tblock;
  block->add_text(filled.data(), static_cast<int>(filled.size()));
  return block;
}
