#include "tokens/word_lists.h"

#include "tokens/lists.h"

namespace {

// The mark of t, a paragraph's first run; none when t has no mark or its
// mark is gone. Marks of runs that were released unrouted are dropped.
const paragraph_mark *mark_of(token_reader *reader, const token *t) {
  if (t->mark == 0) return nullptr;
  while (!reader->marks.empty() && reader->marks.front().serial < t->mark)
    reader->marks.pop_front();
  if (reader->marks.empty() || reader->marks.front().serial != t->mark) return nullptr;
  return &reader->marks.front();
}

void end_item(token_reader *reader) { reader->out_queue.append(new_token(TOK_ITEM, 1, nullptr)); }

void end_word_list(token_reader *reader) {
  end_item(reader);
  reader->out_queue.append(new_token(TOK_LIST, 1, reader->word_lists.back().kind));
  reader->word_lists.pop_back();
}

// The kind a list opened by an item with mark m has.
const char *kind_opened_by(const paragraph_mark &m) {
  if (m.kind == 'b') return list_kind_name(LIST_ITEMIZE);
  if (m.kind == 'n' && m.label == "1.") return list_kind_name(LIST_ENUMERATE);
  return list_kind_name(LIST_LABELLED);
}

// Whether the item with mark m goes on in list, or needs a list of its own.
bool continues(const word_list &list, const paragraph_mark &m) {
  if (list.kind == list_kind_name(LIST_ITEMIZE)) return m.kind == 'b';
  if (list.kind == list_kind_name(LIST_ENUMERATE))
    return m.kind == 'n' && m.label == std::to_string(list.items + 1) + ".";
  return m.kind != 'b';
}

// Opens, closes and continues the automatic lists for an item with mark m,
// and starts the item.
void start_word_item(token_reader *reader, const paragraph_mark &m) {
  std::vector<word_list> &open = reader->word_lists;
  while (!open.empty() && open.back().level > m.list_level) end_word_list(reader);
  if (!open.empty() && open.back().level == m.list_level) {
    if (continues(open.back(), m)) end_item(reader);
    else end_word_list(reader);
  }
  if (open.empty() || open.back().level < m.list_level) {
    word_list list;
    list.level = m.list_level;
    list.kind = kind_opened_by(m);
    open.push_back(list);
    reader->out_queue.append(new_token(TOK_LIST, 0, list.kind));
  }
  open.back().items++;
  reader->out_queue.append(new_token(TOK_ITEM, 0, m.label.c_str()));
}

}  // namespace

bool route_marked(token_reader *reader, token *t, bool *ends_lists) {
  *ends_lists = false;
  bool table = t->type == TOK_TABLE && !t->end;
  const paragraph_mark *m = table ? nullptr : mark_of(reader, t);
  if (!table && m == nullptr) return false;
  bool item = m != nullptr && m->list_level >= 0;
  bool heading = m != nullptr && m->heading > 0;
  if (!item) close_word_lists(reader);
  if (!item && !heading && !table && !m->listing) {
    // A body paragraph: typed lists end before it unless it is indented
    // (an item's later paragraph) or empty.
    // The mark stays until a later mark is looked up, so that t ends the
    // enclosing typed list too when it comes back.
    *ends_lists = !m->indented && t->text[0] != '\0';
    return false;
  }
  // A heading, an item, a table, and a line of contents or of an index,
  // which is no typed item either, go out as they are. Typed lists end
  // first; t comes back once the top one is closed.
  if (reader->lists != nullptr) {
    end_top_list(reader, t);
    return true;
  }
  if (item) start_word_item(reader, *m);
  if (m != nullptr) reader->marks.pop_front();
  reader->out_queue.append(t);
  return true;
}

void close_word_lists(token_reader *reader) {
  while (!reader->word_lists.empty()) end_word_list(reader);
}
