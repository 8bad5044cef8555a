#include "util/column_layout.h"

#include <climits>
#include <cstring>

#include "util/display_width.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A tab counts as a space around a cell's text, as it does where the text
// is written.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The alignment hint of one cell text (from the spaces and tabs around
// it), or -1 when it gives none. Sets
// *del_seen when the text holds a 0x7F byte; once set, no text hints.
int alignment_hint(const char *text, bool *del_seen) {
  int leading = 0;
  while (is_blank(text[leading])) ++leading;
  if (text[leading] == '\0') return -1;
  int trailing = 0;
  for (const char *p = text + leading; *p != '\0'; ++p) {
    if (*p == '\x7f') *del_seen = true;
    trailing = is_blank(*p) ? trailing + 1 : 0;
  }
  if (*del_seen) return -1;
  if (leading == 0 && trailing <= 1) return -1;
  int d = leading - trailing;
  if (d < -1) return ALIGN_LEFT;
  if (d <= 1) return ALIGN_CENTRE;
  return ALIGN_RIGHT;
}

// The columns of the widest line of text, which is in encoding: a cell's
// line feeds start new lines of the cell.
int longest_line(const char *text, output_encoding encoding) {
  long longest = 0;
  for (;;) {
    std::size_t length = std::strcspn(text, "\n");
    long columns = encoding == ENCODING_UTF8 ? utf8_columns(text, length) : static_cast<long>(length);
    if (columns > longest) longest = columns;
    if (text[length] == '\0') break;
    text += length + 1;
  }
  return longest > INT_MAX ? INT_MAX : static_cast<int>(longest);
}

}  // namespace

number_shape number_layout(const char *text) {
  number_shape shape = {0, 0, -1, 0};
  const char *p = text;
  if (*p == '+' || *p == '-') {
    shape.has_sign = 1;
    ++p;
  }
  int lead = shape.has_sign;
  int frac = 0;
  int digits = 0;
  bool seen_point = false;
  for (; *p != '\0'; ++p) {
    if (*p == '.') {
      if (seen_point) return shape;
      seen_point = true;
    } else if (is_digit(*p)) {
      ++digits;
      if (seen_point) {
        ++frac;
      } else {
        ++lead;
      }
    } else {
      return shape;
    }
  }
  if (digits == 0 || !(is_digit(text[0]) || shape.has_sign)) return shape;
  shape.lead = lead;
  shape.frac = frac;
  shape.point = lead + 1;
  return shape;
}

void column_summary::add(const char *text) {
  number_shape shape = number_layout(text);
  if (shape.point == -1) {
    ++others_;
  } else {
    ++numbers_;
    any_sign_ |= shape.has_sign;
    if (shape.lead > max_lead_) max_lead_ = shape.lead;
    if (shape.frac > max_frac_) max_frac_ = shape.frac;
  }
  int length = longest_line(text, encoding_);
  if (length > longest_) longest_ = length;
  int hint = alignment_hint(text, &del_seen_);
  if (hint != -1) align_ = hint;
}

column_format column_summary::format() const {
  column_format format = {0, -1, any_sign_, align_};
  int need = 0;
  if (numbers_ > others_) {
    format.point = max_lead_ + 1;
    need = max_lead_ + (max_frac_ > 0 ? max_frac_ + 1 : 0);
  }
  format.width = need > longest_ ? need : longest_;
  return format;
}
