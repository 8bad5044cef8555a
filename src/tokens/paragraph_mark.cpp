#include "tokens/paragraph_mark.h"

void parse_paragraph_mark(const std::string &contents, paragraph_mark *out) {
  size_t at = 0;
  size_t n = contents.size();
  if (at + 1 < n && contents[at] == 'H' && contents[at + 1] >= '1' && contents[at + 1] <= '9') {
    out->heading = contents[at + 1] - '0';
    at += 2;
  }
  if (at < n && contents[at] == 'I') {
    out->indented = true;
    ++at;
  }
  if (at + 2 < n && contents[at] == 'L' && contents[at + 1] >= '0' && contents[at + 1] <= '8') {
    out->list_level = contents[at + 1] - '0';
    out->kind = contents[at + 2];
    out->label = contents.substr(at + 3);
  }
}
