#include "tokens/unit_reader.h"

#include <cstdio>
#include <cstring>

#include "tokens/char_class.h"
#include "tokens/read_code.h"

namespace {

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

// Takes the paragraph mark that has just opened: the unit's own when it
// comes before any of the unit's text and outside fields; any other is
// read and dropped.
void take_mark(token_reader *reader, bool in_field) {
  std::string contents;
  read_mark(&reader->input, &contents);
  if (in_field || !reader->unit.empty() || reader->unit_has_mark) return;
  reader->unit_mark = contents;
  reader->unit_has_mark = true;
  paragraph_mark parsed;
  parse_paragraph_mark(contents, &parsed);
  reader->unit_heading = parsed.heading;
}

}  // namespace

const char *read_unit(token_reader *reader) {
  std::string &unit = reader->unit;
  unit.clear();
  reader->unit_has_mark = false;
  reader->unit_heading = 0;
  bool in_field = false;
  for (;;) {
    // Plain text, inside a field or not, is copied in whole runs.
    reader->input.take_text(&unit);
    int c = reader->input.read_code();
    if (c < 0) {
      reader->terminator = CC_END;
      break;
    }
    if (!(c & CC_FLAG)) {
      unit.push_back(static_cast<char>(c));
      continue;
    }
    int code = c & ~CC_FLAG;
    if (code == CC_MARK) {
      // Without marks, 15 is a control character like any other.
      if (reader->marked) take_mark(reader, in_field);
      continue;
    }
    if (in_field) {
      // A mark inside a field does not end the unit, and a field begin
      // inside a field is dropped: the first field end closes the field.
      if (code == CC_FIELD_END) {
        unit.push_back(static_cast<char>(CC_FIELD_END));
        in_field = false;
      }
      continue;
    }
    bool unit_ends = false;
    switch (code) {
      case CC_PARAGRAPH:
      case CC_CELL:
      case CC_ROW:
        reader->terminator = code;
        unit_ends = true;
        break;
      case CC_FIELD_BEGIN:
        unit.push_back(static_cast<char>(CC_FIELD_BEGIN));
        in_field = true;
        break;
      case CC_FIELD_END:  // a stray field end
      case CC_CONTROL:
        break;
      case CC_LINE_BREAK:
        unit.push_back('\n');
        break;
      case CC_PAGE_BREAK:
      case CC_NOTE_MARK:
        unit.push_back(static_cast<char>(code));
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
  if (*p == CC_FIELD_BEGIN) {
    const char *text = p + 1;
    const char *end = std::strchr(text, CC_FIELD_END);
    if (end == nullptr) {
      end = text + std::strlen(text);
      reader->position = end;
    } else {
      reader->position = end + 1;
    }
    return {text, end - text, CC_FIELD_BEGIN};
  }
  if (*p == CC_PAGE_BREAK || *p == CC_NOTE_MARK) {
    reader->position = p + 1;
    return {p, 0, *p};
  }
  static const char run_ends[] = {CC_FIELD_BEGIN, CC_PAGE_BREAK, CC_NOTE_MARK, '\0'};
  const char *end = p + std::strcspn(p, run_ends);
  if (*end != '\0') {
    reader->position = end;
    return {p, end - p, reader->terminator | PIECE_MORE};
  }
  // The unit's last run. Its text stays in unit until tokenize_piece has
  // copied it, or until the next unit is collected, which empties unit first.
  reader->position = nullptr;
  return {p, end - p, reader->terminator};
}
