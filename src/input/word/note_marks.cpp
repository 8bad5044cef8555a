#include "input/word/note_marks.h"

#include <algorithm>
#include <string>

#include "input/base/byte_order.h"
#include "input/word/paragraph_marks.h"
#include "input/word/text_runs.h"

namespace {

// Bytes of data that follow the positions of a reference list: the note's
// numbering record.
const size_t reference_data = 2;

// A list of lcb bytes at fc of the table stream: count + 1 character
// positions, then data_size bytes of data for each of count entries.
struct position_list {
  std::vector<unsigned char> bytes;
  size_t count = 0;

  uint32_t position(size_t i) const { return get_u32(bytes.data() + 4 * i); }
  // The first two bytes of entry i's data.
  uint16_t data(size_t i, size_t data_size) const {
    return get_u16(bytes.data() + 4 * (count + 1) + data_size * i);
  }
};

// The list at place; empty (count 0) when it does not lie in the stream or
// its size fits no count.
position_list read_list(const compound_stream &table, const plc_place &place, size_t data_size) {
  const uint32_t fc = place.fc, lcb = place.lcb;
  position_list list;
  if (lcb < 8 || (lcb - 4) % (4 + data_size) != 0 || uint64_t{fc} + lcb > table.size())
    return list;
  list.bytes.resize(lcb);
  if (table.read(fc, list.bytes.data(), lcb) != lcb) return {};
  list.count = (lcb - 4) / (4 + data_size);
  return list;
}

// The mark that opens with letter and carries number.
std::u16string note_mark(char16_t letter, int number) {
  std::u16string mark{mark_delimiter, letter};
  for (char c : std::to_string(number)) mark.push_back(static_cast<char16_t>(c));
  mark.push_back(mark_delimiter);
  return mark;
}

void add_insert(uint32_t cp, std::u16string text, std::vector<text_edit> *edits) {
  text_edit edit;
  edit.kind = text_edit::INSERT;
  edit.cp = cp;
  edit.text = std::move(text);
  edits->push_back(std::move(edit));
}

// Adds the edits of one kind of note, listed at refs_place and
// texts_place, whose story starts at story_start and holds story_chars
// characters, numbering from *number on.
void add_kind(const compound_stream &table, const plc_place &refs_place,
              const plc_place &texts_place, uint32_t text_chars, uint64_t story_start,
              uint32_t story_chars, int *number, std::vector<text_edit> *edits) {
  position_list refs = read_list(table, refs_place, reference_data);
  position_list texts = read_list(table, texts_place, 0);
  // The text list has one entry more than there are notes: the paragraph
  // mark that ends the story and belongs to no note.
  if (refs.count == 0 || texts.count < 2) return;
  // Every note holds at least its paragraph's end: a longer list is damaged.
  size_t notes = std::min({refs.count, texts.count - 1, size_t{story_chars}});
  for (size_t i = 0; i < notes; ++i) {
    int n = ++*number;
    // An automatic reference is a character of its own, which the mark goes
    // before; a reference of the writer's own mark goes after its first
    // character.
    uint32_t at = refs.position(i) + (refs.data(i, reference_data) == 0 ? 1 : 0);
    if (at >= text_chars || texts.position(i) >= story_chars) continue;
    add_insert(at, note_mark(u'R', n), edits);
    add_insert(static_cast<uint32_t>(story_start + texts.position(i)), note_mark(u'N', n), edits);
  }
  if (texts.position(texts.count - 1) + 1 == story_chars) {
    text_edit guard;
    guard.kind = text_edit::DROP;
    guard.cp = static_cast<uint32_t>(story_start + story_chars - 1);
    guard.cp_end = guard.cp + 1;
    edits->push_back(guard);
  }
}

}  // namespace

std::vector<text_edit> note_marks(const compound_stream &table, const word_fib &fib) {
  std::vector<text_edit> edits;
  uint64_t starts[9];
  part_starts(fib, starts);
  int number = 0;
  add_kind(table, fib.footnote_refs, fib.footnote_texts, fib.ccp[CCP_TEXT], starts[CCP_FTN],
           fib.ccp[CCP_FTN], &number, &edits);
  add_kind(table, fib.endnote_refs, fib.endnote_texts, fib.ccp[CCP_TEXT], starts[CCP_EDN],
           fib.ccp[CCP_EDN], &number, &edits);
  return edits;
}
