#include "format/headings.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "tokens/lists.h"
#include "util/utf8.h"

const char *const level_names[4] = {"chapter", "section", "subsection", "subsubsection"};

namespace {

// Longest paragraph, in characters, that can still be a heading.
const std::size_t max_heading_length = 69;

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Sets every counter deeper than level to 0.
void reset_deeper(section_counters *h, int level) {
  for (int j = level + 1; j < 4; ++j) h->counters[j] = 0;
}

// The level the entry's leading name stands for: chapter, section or
// subsection (any letter case), else subsubsection.
int entry_level(const char *entry) {
  for (int i = 0; i < 3; ++i) {
    if (cmp_nocase_n(entry, level_names[i], static_cast<int>(std::strlen(level_names[i]))) == 0) {
      return i;
    }
  }
  return 3;
}

// A pending entry that ends with (but is longer than) the paragraph: the
// entry names the level and may carry a number before the paragraph text.
void decide_tail(markup_state *state, std::size_t tail_start, heading_decision *d) {
  const char *entry = d->entry;
  int i = entry_level(entry);
  std::size_t skip = std::strlen(level_names[i]);
  // When no name matched, the longest name is skipped; a shorter entry has
  // no number.
  int n = skip < tail_start ? entry_number(entry + skip, entry + tail_start) : -1;
  section_counters *h = &state->headings;
  if (h->counters[i] == -1) {
    h->counters[i] = n == -1 ? 1 : n;
    reset_deeper(h, i);
  }
  h->level = i < 3 ? i + 1 : 3;
  d->kind = HEADING_TOC_TAIL;
  d->level = i;
  d->number = n;
}

// A pending entry meets the paragraph text.
void decide_entry(markup_state *state, const char *text, heading_decision *d) {
  d->entry = state->toc_entry;
  state->toc_entry = nullptr;
  std::size_t entry_length = std::strlen(d->entry);
  std::size_t text_length = std::strlen(text);
  if (std::strcmp(d->entry, text) == 0) {
    d->kind = HEADING_TOC_EQUAL;
    d->level = state->headings.level;
  } else if (entry_length > text_length &&
             std::strcmp(d->entry + entry_length - text_length, text) == 0) {
    decide_tail(state, entry_length - text_length, d);
  }
}

// "Appendix" and "Bibliography" open the top level in use: section while
// no chapter has been numbered, chapter after.
int open_top_level(section_counters *h) {
  h->level = h->counters[0] == -1 ? 1 : 0;
  reset_deeper(h, h->level);
  return h->level;
}

void decide_short(markup_state *state, const char *text, heading_decision *d) {
  section_counters *h = &state->headings;
  if (cmp_nocase(text, "Appendix") == 0) {
    d->kind = HEADING_APPENDIX;
    d->level = open_top_level(h);
  } else if (cmp_nocase(text, "Bibliography") == 0) {
    d->kind = HEADING_BIBLIOGRAPHY;
    d->level = open_top_level(h);
  } else {
    const char *end = nullptr;
    int level = parse_section_number(text, h, &end);
    if (level < 0) return;
    while (is_space(*end)) ++end;
    d->kind = HEADING_NUMBERED;
    d->level = level;
    d->rest = end;
  }
}

// The paragraph begins the pending item.
void take_item(markup_state *state, heading_decision *d) {
  d->kind = HEADING_ITEM;
  d->label.swap(state->item_label);
  state->item_pending = 0;
  state->item_label.clear();
}

}  // namespace

markup_state::~markup_state() { std::free(toc_entry); }

void markup_state::set_toc_entry(char *entry) {
  std::free(toc_entry);
  toc_entry = entry;
}

heading_decision::~heading_decision() { std::free(entry); }

void decide_heading(markup_state *state, const char *text, heading_decision *d) {
  d->rest = text;
  if (state->toc_entry != nullptr) {
    decide_entry(state, text, d);
    return;
  }
  if (state->item_pending) {
    take_item(state, d);
    return;
  }
  if (utf8_length(text, max_heading_length + 1) <= max_heading_length) decide_short(state, text, d);
}

int entry_number(const char *from, const char *to) {
  const char *p = from;
  while (p < to && is_space(*p)) ++p;
  if (p >= to) return -1;
  if (*p >= '0' && *p <= '9') {
    int value = 0;
    for (; p < to && *p >= '0' && *p <= '9'; ++p) {
      int digit = *p - '0';
      // A number too large for an int stays at the largest int.
      value = value > (INT_MAX - digit) / 10 ? INT_MAX : value * 10 + digit;
    }
    return is_space(*p) ? value : -1;
  }
  if (*p >= 'A' && *p <= 'Z' && is_space(p[1])) return *p - 'A' + 1;
  return -1;
}

void decide_paragraph(markup_state *state, const token *t, const char *text, heading_decision *d) {
  if (text_decides(t)) {
    decide_heading(state, text, d);
    return;
  }
  d->rest = text;
  if (!is_first_run(t) || t->heading <= 0) {
    // A field's result, or a run after a field, is no heading by its text:
    // it only takes the item that waits for its paragraph's first words.
    if (state->item_pending) take_item(state, d);
    return;
  }
  d->entry = state->toc_entry;
  state->toc_entry = nullptr;
  state->item_pending = 0;
  d->kind = HEADING_DOCUMENT;
  d->level = t->heading;
}

void open_list(markup_state *state, const token *t) {
  state->labelled.push_back(t->text != nullptr && std::strcmp(t->text, list_kind_name(LIST_LABELLED)) == 0);
}

void close_list(markup_state *state) {
  if (!state->labelled.empty()) state->labelled.pop_back();
}

void start_item(markup_state *state, const token *t) {
  state->item_pending = 1;
  bool keeps = !state->labelled.empty() && state->labelled.back() && t->text != nullptr;
  state->item_label = keeps ? t->text : "";
}

int heading_rank(const heading_decision &d) {
  switch (d.kind) {
    case HEADING_TOC_EQUAL:
    case HEADING_TOC_TAIL:
    case HEADING_APPENDIX:
    case HEADING_NUMBERED:
      return d.level + 1;
    case HEADING_DOCUMENT:
      return d.level;
    default:  // plain, list item, bibliography
      return 0;
  }
}
