#include "markdown/markdown_lists.h"

#include <cstring>

#include "markdown/markdown_state.h"
#include "markdown/markdown_paragraph.h"

namespace {

// A list kind of the token pipeline that CommonMark has, with its two
// delimiters; every other kind is written with text labels.
struct list_style {
  const char *kind;
  int mode;
  char delimiter;  // the usual one
  char other;      // for a list that directly follows one with the usual one
};

// Word's lists of other labels are numbered where their labels are plain
// numbers (a list that starts at 3); other labels stay text.
constexpr list_style list_styles[3] = {
    {"itemize", LIST_BULLETS, '-', '+'},
    {"enumerate", LIST_NUMBERS, '.', ')'},
    {"labelled", LIST_NUMBERS, '.', ')'},
};

// The style of a list kind (null: none); none when it has no CommonMark list.
const list_style *find_style(const char *kind) {
  if (kind == nullptr) return nullptr;
  for (const list_style &style : list_styles)
    if (std::strcmp(style.kind, kind) == 0) return &style;
  return nullptr;
}

// The number that label holds (at most nine digits, then optionally "." or
// ")", then only spaces and tabs), or -1.
long label_number(const char *label) {
  long value = 0;
  int digits = 0;
  const char *p = label;
  for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
    if (digits == 9) return -1;
    value = value * 10 + (*p - '0');
  }
  if (digits == 0) return -1;
  if (*p == '.' || *p == ')') ++p;
  p += std::strspn(p, " \t");
  return *p == '\0' ? value : -1;
}

// label without its trailing spaces and tabs.
std::string trimmed(const char *label) {
  std::string text = label == nullptr ? "" : label;
  text.erase(text.find_last_not_of(" \t") + 1);
  return text;
}

}  // namespace

std::string item_marker(int mode, char delimiter, const char *label) {
  if (mode == LIST_BULLETS) return std::string(1, delimiter) + ' ';
  if (mode != LIST_NUMBERS) return std::string();
  long number = label_number(label == nullptr ? "" : label);
  if (number < 0) return std::string();
  return std::to_string(number) + delimiter + ' ';
}

void markdown_list_start(const token *t, const output_format *format, FILE *out, void *state) {
  markdown_state *s = static_cast<markdown_state *>(state);
  settle_text(s, format, out);
  list_block level;
  level.container = s->writer.indent();
  if (const list_style *style = find_style(t->text);
      style != nullptr && level.container.size() < max_list_indent) {
    level.mode = style->mode;
    const ended_list &last = s->last_list;
    bool adjoins = last.blocks == s->writer.blocks() &&
                   last.container == level.container.size() && last.mode == level.mode;
    level.delimiter = adjoins && last.delimiter == style->delimiter ? style->other
                                                                     : style->delimiter;
  }
  s->lists.push_back(level);
}

void markdown_list_end(const token *, const output_format *format, FILE *out, void *state) {
  markdown_state *s = static_cast<markdown_state *>(state);
  settle_text(s, format, out);
  if (s->lists.empty()) return;
  const list_block &level = s->lists.back();
  // An item still waiting for a block is empty; a marker of the enclosing
  // item stays pending when this list had no item.
  if (level.items > 0) s->writer.close_empty_item(out);
  s->writer.set_indent(level.container);
  s->last_list = {s->writer.blocks(), level.container.size(), level.mode, level.delimiter};
  s->lists.pop_back();
}

void markdown_item_start(const token *t, const output_format *format, FILE *out, void *state) {
  markdown_state *s = static_cast<markdown_state *>(state);
  settle_text(s, format, out);
  s->item_pending = 1;
  if (s->lists.empty()) {  // an item outside any list: its label as text
    s->label = trimmed(t->text);
    return;
  }
  list_block &level = s->lists.back();
  if (level.items > 0) s->writer.close_empty_item(out);
  level.items += 1;
  long number = level.mode == LIST_NUMBERS ? label_number(t->text == nullptr ? "" : t->text) : -1;
  // A renderer numbers a list's items on from its first: an item whose
  // number does not follow starts a list of its own, with the other
  // delimiter.
  if (number >= 0 && level.next_number >= 0 && number != level.next_number)
    level.delimiter = level.delimiter == '.' ? ')' : '.';
  if (number >= 0) level.next_number = number + 1;
  std::string marker = item_marker(level.mode, level.delimiter, t->text);
  if (marker.empty()) {
    s->writer.set_indent(level.container);
    s->label = trimmed(t->text);
  } else {
    s->writer.open_item(level.container, marker);
  }
}
