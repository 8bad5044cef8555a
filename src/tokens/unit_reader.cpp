#include "tokens/unit_reader.h"

#include <cstdio>
#include <cstring>

#include "tokens/char_class.h"
#include "tokens/field_nesting.h"
#include "tokens/read_code.h"

namespace {

// A note reference mark in a unit's text: byte 2, as in Word's text, since
// the mark's code number, 9, is a tab there.
const char unit_note_mark = 2;
// A picture's place in a unit's text.
const char unit_picture_mark = 1;

// Reads the contents of a paragraph mark, up to and including the byte that
// closes it, into *contents (emptied first); control codes inside are
// dropped.
void read_mark(code_reader *input, std::string *contents) {
  contents->clear();
  for (;;) {
    input->take_text(contents);
    int c = input->read_code();
    if (c < 0 || c == (CC_FLAG | CC_MARK)) return;
    if (!(c & CC_FLAG)) contents->push_back(static_cast<char>(c));
  }
}

// Adds a note reference mark to the unit, referring to note (0: unknown).
void add_note_mark(token_reader *reader, int note) {
  reader->unit.push_back(unit_note_mark);
  reader->unit_notes.push_back(note);
}

// Takes the paragraph mark that has just opened: a note reference or a
// picture's place where it stands outside field instructions; the unit's own when it comes before any
// of the unit's text and outside field instructions; any other is read and
// dropped.
void take_mark(token_reader *reader, bool in_field) {
  std::string contents;
  read_mark(&reader->input, &contents);
  if (in_field) return;
  if (int note = note_reference(contents)) {
    add_note_mark(reader, note);
    return;
  }
  if (!contents.empty() && contents[0] == 'P') {
    reader->unit.push_back(unit_picture_mark);
    reader->unit_pictures.push_back(contents.substr(1));
    return;
  }
  if (!reader->unit.empty() || reader->unit_mark_read) return;
  reader->unit_mark = contents;
  reader->unit_mark_read = true;
  paragraph_mark parsed;
  parse_paragraph_mark(contents, &parsed);
  reader->unit_heading = parsed.heading;
  reader->unit_depth = parsed.table_depth;
  reader->unit_row_end = parsed.row_end;
  reader->unit_cell_end = parsed.cell_end;
}

// Handles a field begin, separator or end; false for any other code.
bool take_field_code(int code, field_nesting *fields, std::string *unit) {
  int mark;
  switch (code) {
    case CC_FIELD_BEGIN:
      mark = fields->begin();
      break;
    case CC_FIELD_SEP:
      mark = fields->separate();
      break;
    case CC_FIELD_END:
      mark = fields->end();
      break;
    default:
      return false;
  }
  if (mark != MARK_NONE) unit->push_back(static_cast<char>(mark));
  return true;
}

// The field whose instruction begins at text: the instruction runs to the
// field's end, to its separator, or to the end of the unit.
piece field_piece(token_reader *reader, const char *text) {
  static const char instruction_ends[] = {MARK_FIELD_END, MARK_RESULT_BEGIN, '\0'};
  const char *end = text + std::strcspn(text, instruction_ends);
  int code = CC_FIELD_BEGIN;
  if (*end == '\0') {
    reader->position = end;
  } else {
    reader->position = end + 1;
    unsigned char first = static_cast<unsigned char>(end[1]);
    if (*end == MARK_RESULT_BEGIN && (first >= 32 || first == '\n' || first == '\t')) {
      code |= PIECE_RESULT;
    }
  }
  return {text, end - text, code};
}

}  // namespace

const char *read_unit(token_reader *reader) {
  std::string &unit = reader->unit;
  unit.clear();
  reader->unit_mark.clear();
  reader->unit_mark_read = false;
  reader->run_place = 0;
  reader->unit_heading = 0;
  reader->unit_depth = 0;
  reader->unit_row_end = false;
  reader->unit_cell_end = false;
  if (!reader->unit_notes.empty()) reader->unit_notes.clear();
  if (!reader->unit_pictures.empty()) reader->unit_pictures.clear();
  reader->heading = 0;
  field_nesting &fields = reader->fields;
  for (;;) {
    // Plain text is copied in whole runs; a nested field's instruction is
    // read the same way and cut off again.
    size_t kept = unit.size();
    reader->input.take_text(&unit);
    if (fields.zone() == ZONE_DROPPED) unit.resize(kept);
    int c = reader->input.read_code();
    if (c < 0) {
      reader->terminator = CC_END;
      break;
    }
    if (!(c & CC_FLAG)) {
      if (fields.zone() != ZONE_DROPPED) unit.push_back(static_cast<char>(c));
      continue;
    }
    int code = c & ~CC_FLAG;
    if (code == CC_MARK) {
      // Without marks, 15 is a control character like any other.
      if (reader->marked) take_mark(reader, fields.zone() != ZONE_TEXT);
      continue;
    }
    if (code == CC_GROUP && reader->group_headings) {
      // A group heading closes the fields left open and the unit before it,
      // and is a unit of its own.
      int mark = fields.close_all();
      if (mark != MARK_NONE) unit.push_back(static_cast<char>(mark));
      if (unit.empty()) {
        reader->heading = 1;
        continue;
      }
      reader->input.unread();
      reader->terminator = CC_PARAGRAPH;
      break;
    }
    if (take_field_code(code, &fields, &unit)) continue;
    if (code == CC_TAB) {
      // A tab separates words: text keeps it, an instruction reads a space.
      if (fields.zone() == ZONE_TEXT) unit.push_back('\t');
      else if (fields.zone() == ZONE_INSTRUCTION) unit.push_back(' ');
      continue;
    }
    // A mark inside an instruction does not end the unit: only field marks
    // count there. A field's result is ordinary text.
    if (fields.zone() != ZONE_TEXT) continue;
    bool unit_ends = false;
    switch (code) {
      case CC_PARAGRAPH:
      case CC_CELL:
      case CC_ROW:
        reader->terminator = code;
        unit_ends = true;
        break;
      case CC_CONTROL:
      case CC_GROUP:      // where the input has no group headings
        break;
      case CC_LINE_BREAK:
        unit.push_back('\n');
        break;
      case CC_PAGE_BREAK:
        unit.push_back(static_cast<char>(code));
        break;
      case CC_NOTE_MARK:
        add_note_mark(reader, 0);
        break;
      default:
        std::fprintf(stderr, "Unexpected value %d switch\n", code);
        break;
    }
    if (unit_ends) break;
  }
  reader->position = unit.c_str();
  return reader->position;
}

piece next_piece(token_reader *reader) {
  if (reader->position == nullptr) read_unit(reader);
  const char *p = reader->position;
  // A result's end where a piece begins splits nothing (an empty result).
  while (*p == MARK_RESULT_END) ++p;
  if (*p == MARK_FIELD_BEGIN) return field_piece(reader, p + 1);
  if (*p == CC_PAGE_BREAK || *p == unit_note_mark || *p == unit_picture_mark) {
    reader->position = p + 1;
    return {p, 0, *p == CC_PAGE_BREAK ? CC_PAGE_BREAK
                  : *p == unit_note_mark ? CC_NOTE_MARK : CC_PICTURE};
  }
  // A run ends where a field or break begins, and where a field's result
  // ends, so that the result is a run of its own.
  static const char run_ends[] = {MARK_FIELD_BEGIN, MARK_RESULT_END, CC_PAGE_BREAK, unit_note_mark,
                                  unit_picture_mark, '\0'};
  static const char result_ends[] = {MARK_RESULT_END, '\0'};
  const char *end = p + std::strcspn(p, run_ends);
  // Result ends with nothing after them end the unit's last run.
  if (*end != '\0' && end[std::strspn(end, result_ends)] != '\0') {
    reader->position = end;
    return {p, end - p, reader->terminator | PIECE_MORE};
  }
  // The unit's last run. Its text stays in unit until tokenize_piece has
  // copied it, or until the next unit is collected, which empties unit first.
  reader->position = nullptr;
  return {p, end - p, reader->terminator};
}
