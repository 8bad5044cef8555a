/*
 * Writes note references as "[^n]" and note texts as definitions "[^n]: text", whose later blocks
 * are indented four spaces. add_note_reference records which notes were referenced, and
 * open_note_text checks that record, so a note without a reference is written as ordinary blocks.
 * in_note links open_note_text and close_note_text.
 */
#include "markdown/markdown_notes.h"

#include <string>

#include "markdown/markdown_chars.h"
#include "markdown/markdown_paragraph.h"
#include "markdown/markdown_state.h"

namespace {

// The blocks of a definition after its first line are indented this far.
const char note_indent[] = "    ";

// note's label: "[^3]".
std::string note_label(int note) { return "[^" + std::to_string(note) + "]"; }

}  // namespace

void add_note_reference(markdown_state *s, int note) {
  std::string label = note_label(note);
  if (s->table != nullptr) {
    // A reference in a cell follows the cell.
    if (!s->table->add_reference(s->cur_col - 1, s->cur_row, label)) return;
  } else {
    append_bracketed(s->in_paragraph ? &s->paragraph : &s->waiting_references, label);
  }
  // Grows the vector so that index note exists: note 3 with an empty vector gives size 4.
  if (static_cast<std::size_t>(note) >= s->referenced.size()) s->referenced.resize(note + 1);
  s->referenced[note] = true;
}

void open_note_text(markdown_state *s, int note, const output_format *format, FILE *out) {
  settle_pending(s, format, out);
  // A note that directly follows another first ends the earlier definition.
  close_note_text(s, out);
  s->in_note = true;
  bool referenced = static_cast<std::size_t>(note) < s->referenced.size() && s->referenced[note];
  if (!referenced) return;
  // The label is the marker of the definition's first block, at no indentation; set_indent then
  // indents the blocks after it.
  s->writer.open_item("", note_label(note) + ": ");
  s->writer.set_indent(note_indent);
}

void close_note_text(markdown_state *s, FILE *out) {
  if (!s->in_note) return;
  s->writer.close_empty_item(out);
  s->writer.set_indent("");
  s->in_note = false;
}
