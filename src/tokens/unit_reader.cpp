#include "tokens/unit_reader.h"

#include <cstdio>
#include <cstring>

#include "tokens/char_class.h"
#include "tokens/read_code.h"

const char *read_unit(token_reader *reader) {
  std::string &unit = reader->unit;
  unit.clear();
  reader->heading = 0;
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
    if (code == CC_GROUP && reader->group_headings) {
      if (unit.empty()) {
        reader->heading = 1;
        continue;
      }
      if (in_field) unit.push_back(static_cast<char>(CC_FIELD_END));
      reader->input.unread();
      reader->terminator = CC_PARAGRAPH;
      break;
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
      case CC_GROUP:      // where the input has no group headings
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
