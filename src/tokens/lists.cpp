#include "tokens/lists.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "util/tblock.h"
#include "util/utf8.h"

namespace {

// The bullet that begins an item of a bulleted list, U+2022 in UTF-8.
const char BULLET[] = "\xE2\x80\xA2";
const long BULLET_LENGTH = sizeof BULLET - 1;

bool starts_with_bullet(const char *s) { return std::strncmp(s, BULLET, BULLET_LENGTH) == 0; }

// Loose runs since the last item after which a list is over, and the most
// characters those runs may hold.
const int MAX_LOOSE_RUNS = 4;
const long MAX_LOOSE_CHARS = 1024;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The number that s begins with.
struct leading_number {
  int value;   // the decimal value of all leading digits; -1 when there are
               // none or their value does not fit in an int
  long digits; // the count of leading digits
};

leading_number read_leading_number(const char *s) {
  leading_number number{0, 0};
  bool too_large = false;
  for (; is_digit(s[number.digits]); ++number.digits) {
    int digit = s[number.digits] - '0';
    if (number.value > (INT_MAX - digit) / 10) too_large = true;
    if (!too_large) number.value = number.value * 10 + digit;
  }
  if (number.digits == 0 || too_large) number.value = -1;
  return number;
}

// Spaces and tabs separate a label from its text.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

long skip_spaces(const char *s, long p) {
  while (is_blank(s[p])) ++p;
  return p;
}

// How a paragraph run splits into an item's label and text: the label is
// the first label_length characters, the text begins at text_start.
struct item_split {
  long label_length;
  long text_start;
};

// Whether s is the next item of list; when it is, fills split and moves the
// list's last label on.
bool take_next_item(list_record *list, const char *s, item_split *split) {
  unsigned char first = static_cast<unsigned char>(s[0]);
  switch (list->kind) {
    case LIST_ENUMERATE: {
      leading_number number = read_leading_number(s);
      if (number.value < 0 || number.value != static_cast<long>(list->last_label) + 1) return false;
      long p = number.digits;
      if (s[p] == '.') ++p;
      split->label_length = p = skip_spaces(s, p);
      split->text_start = p;
      list->last_label = number.value;
      return true;
    }
    case LIST_ITEMIZE:
      if (!starts_with_bullet(s)) return false;
      split->label_length = BULLET_LENGTH;
      split->text_start = skip_spaces(s, BULLET_LENGTH);
      return true;
    case LIST_ALPHA: {
      if (first != list->last_label + 1) return false;
      list->last_label = first;
      split->label_length = s[1] == '.' ? 2 : 1;
      const char *space = std::strpbrk(s + 1, " \t");
      split->text_start = space == nullptr ? std::strlen(s) : skip_spaces(s, space - s);
      return true;
    }
  }
  return false;
}

void push_list(token_reader *reader, list_record *list) {
  list->next = reader->lists;
  reader->lists = list;
  list->item_tokens->append(new_token(TOK_LIST, 0, list_kind_name(list->kind)));
}

// Releases the top list record and its (by now empty) queue.
void pop_list(token_reader *reader) {
  list_record *list = reader->lists;
  reader->lists = list->next;
  delete list->item_tokens;
  delete list;
}

// Sends the list's held tokens to the output.
void release_item_tokens(token_reader *reader, list_record *list) {
  reader->out_queue.append_all(list->item_tokens);
  list->start_sent = 1;
}

void end_item_and_list(token_reader *reader, const list_record *list) {
  reader->out_queue.append(new_token(TOK_ITEM, 1, nullptr));
  reader->out_queue.append(new_token(TOK_LIST, 1, list_kind_name(list->kind)));
}

// The run t begins the next item of the top list.
void begin_item(token_reader *reader, list_record *list, token *t, const item_split &split) {
  if (list->items > 0) {
    release_item_tokens(reader, list);
    reader->out_queue.append(new_token(TOK_ITEM, 1, nullptr));
  }
  char *s = t->text;
  list->item_tokens->append(new_token_n(TOK_ITEM, 0, s, split.label_length));
  std::memmove(s, s + split.text_start, std::strlen(s + split.text_start) + 1);
  list->item_tokens->append(t);
  list->loose_runs = 0;
  list->loose_chars = 0;
  ++list->items;
}

void requeue_front(token_reader *reader, token_queue *tokens) {
  if (reader->requeue == nullptr) reader->requeue = new token_queue;
  reader->requeue->prepend_all(tokens);
}

// Ends the top list because the token t (a loose run that took it past its
// limits, or a token that ends lists) came. A list of several items keeps
// its current item's first paragraph; a list of one item was no list and
// goes back to plain paragraphs. What the list held after that, then t, is
// routed again.
//
// With keep_held (the document said where the list ends), a kept list
// keeps everything it held in its current item.
//
// A list of one item whose start tokens have already gone out (a nested
// list began inside its item) can no longer be taken back; it is closed
// like a list of several items, so that every TOK_LIST start delivered has
// its TOK_ITEM end and TOK_LIST end.
void close_list(token_reader *reader, list_record *list, token *t, bool keep_held) {
  token_queue rest;
  if (list->items > 1 || list->start_sent) {
    while (token *held = list->item_tokens->pop()) {
      reader->out_queue.append(held);
      if (!keep_held && held->type == TOK_PARAGRAPH && held->end) break;
    }
    end_item_and_list(reader, list);
    rest.append_all(list->item_tokens);
  } else {
    flatten_list(&rest, list->item_tokens);
    token_queue *enclosing = list->next ? list->next->item_tokens : &reader->out_queue;
    if (token *first = rest.pop()) enclosing->append(first);
  }
  rest.append(t);
  requeue_front(reader, &rest);
  pop_list(reader);
}

// The run t is no item of the top list: held in the current item, or the
// run that ends the list. A run that continues its paragraph stays where
// the paragraph's first run went, so a list ends only where a paragraph
// begins; the runs of the item's own paragraph are no loose text.
void add_loose_run(token_reader *reader, list_record *list, token *t) {
  bool first = is_first_run(t);
  if (first) ++list->loose_runs;
  if (list->loose_runs == 0) {
    list->item_tokens->append(t);
    return;
  }
  long chars = list->loose_chars + static_cast<long>(utf8_length(t->text, MAX_LOOSE_CHARS + 1));
  if (first && (list->loose_runs > MAX_LOOSE_RUNS || chars > MAX_LOOSE_CHARS)) {
    close_list(reader, list, t, false);
    return;
  }
  list->loose_chars = static_cast<int>(std::min(chars, MAX_LOOSE_CHARS + 1));
  list->item_tokens->append(t);
}

}  // namespace

const char *list_kind_name(int kind) {
  switch (kind) {
    case LIST_ITEMIZE: return "itemize";
    case LIST_ENUMERATE: return "enumerate";
    case LIST_ALPHA: return "listalpha";
    case LIST_LABELLED: return "labelled";
  }
  return "programming error";
}

list_record *detect_list(const char *s) {
  int kind;
  int last_label;
  if (read_leading_number(s).value == 1) {
    kind = LIST_ENUMERATE;
    last_label = 0;
  } else if ((s[0] == 'a' || s[0] == 'A') && (is_blank(s[1]) || (s[1] == '.' && is_blank(s[2])))) {
    kind = LIST_ALPHA;
    last_label = s[0] - 1;
  } else if (starts_with_bullet(s)) {
    kind = LIST_ITEMIZE;
    last_label = 0;
  } else {
    return nullptr;
  }
  list_record *list = new list_record;
  list->kind = kind;
  list->last_label = last_label;
  list->item_tokens = new token_queue;
  return list;
}

token *list_paragraph(token_reader *reader, token *t, bool ends_lists) {
  const char *s = t->text;
  bool opens = opens_paragraph(t);
  for (;;) {
    list_record *list = reader->lists;
    if (list == nullptr) {
      list = opens ? detect_list(s) : nullptr;
      if (list == nullptr) return t;
      push_list(reader, list);
    }
    if (list->kind < LIST_ITEMIZE || list->kind > LIST_ALPHA) {
      std::fprintf(stderr, "Popping invalid list type %d\n", list->kind);
      pop_list(reader);
      continue;
    }
    item_split split;
    if (opens && take_next_item(list, s, &split)) {
      begin_item(reader, list, t, split);
      return nullptr;
    }
    // A new list nests inside the current item; its first item is s.
    if (list_record *nested = opens ? detect_list(s) : nullptr) {
      release_item_tokens(reader, list);
      push_list(reader, nested);
      continue;
    }
    if (ends_lists) close_list(reader, list, t, true);
    else add_loose_run(reader, list, t);
    return nullptr;
  }
}

void end_top_list(token_reader *reader, token *t) { close_list(reader, reader->lists, t, true); }

void flatten_list(token_queue *destination, token_queue *source) {
  tblock label;
  bool pending = false;
  while (token *t = source->pop()) {
    if (t->type == TOK_LIST || (t->type == TOK_ITEM && t->end)) {
      release_token(t);
    } else if (t->type == TOK_ITEM) {
      label.add_string(t->text);
      label.add_char(' ');
      pending = true;
      release_token(t);
    } else if (pending && t->type == TOK_PARAGRAPH && !t->end) {
      label.add_string(t->text);
      release_token(t);
      destination->append(new_token(TOK_PARAGRAPH, 0, label));
      label.clear();
      pending = false;
    } else {
      destination->append(t);
    }
  }
}

void close_all_lists(token_reader *reader) {
  while (list_record *list = reader->lists) {
    reader->out_queue.append_all(list->item_tokens);
    end_item_and_list(reader, list);
    pop_list(reader);
  }
}
