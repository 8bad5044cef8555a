#include "tokens/paragraph_mark.h"

namespace {

// A note's number: the digits from *at on (moved past them), at most
// max_digits of them; 0 when there are none.
int read_number(const std::string &contents, size_t *at) {
  // Nine digits keep the number within 999,999,999, which an int always holds.
  const size_t max_digits = 9;
  int number = 0;
  size_t from = *at;
  while (*at < contents.size() && *at - from < max_digits && contents[*at] >= '0' &&
         contents[*at] <= '9')
    number = number * 10 + (contents[(*at)++] - '0');
  return number;
}

}  // namespace

int note_reference(const std::string &contents) {
  if (contents.empty() || contents[0] != 'R') return 0;
  size_t at = 1;
  return read_number(contents, &at);
}

bool parse_picture_reference(const std::string &contents, picture_reference *out) {
  size_t at = 0;
  out->number = read_number(contents, &at);
  out->doubtful = at < contents.size() && contents[at] == '?';
  if (out->doubtful) ++at;
  // For example, "3 png photo" gives number 3, the cursor at the space at 1, the next space at 4,
  // extension "png" and alt "photo".
  if (out->number == 0 || at >= contents.size() || contents[at] != ' ') return false;
  size_t space = contents.find(' ', at + 1);
  if (space == std::string::npos) return false;
  out->extension = contents.substr(at + 1, space - at - 1);
  out->alt = contents.substr(space + 1);
  return !out->extension.empty();
}

void parse_paragraph_mark(const std::string &contents, paragraph_mark *out) {
  size_t at = 0;
  size_t n = contents.size();
  if (n >= 2 && contents[0] == 'T' && contents[1] >= '1' && contents[1] <= '9') {
    out->table_depth = contents[1] - '0';
    at = 2;
    if (at < n && contents[at] == 'c') {
      out->cell_end = true;
      ++at;
    }
    // Only "c" and "r" are read here; the rest of a row mark is left for other code.
    out->row_end = at < n && contents[at] == 'r';
    return;
  }
  if (at < n && contents[at] == 'N') {
    ++at;
    out->note = read_number(contents, &at);
  }
  if (at + 1 < n && contents[at] == 'H' && contents[at + 1] >= '1' && contents[at + 1] <= '9') {
    out->heading = contents[at + 1] - '0';
    at += 2;
  }
  if (at < n && contents[at] == 'C') {
    out->listing = true;
    ++at;
  }
  if (at < n && contents[at] == 'I') {
    out->indented = true;
    ++at;
  }
  // at + 2 < n requires the kind letter, while the label may be empty: "L1n3." gives level 1, kind
  // 'n' and label "3.".
  if (at + 2 < n && contents[at] == 'L' && contents[at + 1] >= '0' && contents[at + 1] <= '8') {
    out->list_level = contents[at + 1] - '0';
    out->kind = contents[at + 2];
    out->label = contents.substr(at + 3);
  }
}
