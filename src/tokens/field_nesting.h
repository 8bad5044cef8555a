// The fields open at the current point of the document's text stream, and
// what becomes of the characters there.
//
// A field is its instruction (from the field begin to the separator) and
// its result (from the separator to the field end). Only the outermost
// field keeps its instruction: it becomes the field token. A result is
// ordinary text. A field nested in another keeps its result where the outer
// field has it (in the outer instruction or in the outer result) and loses
// its instruction.
#pragma once

#include <vector>

// Where the characters at the current point go.
enum field_zone {
  ZONE_TEXT,         // ordinary text: outside every field, or in a result
  ZONE_INSTRUCTION,  // the outermost field's instruction
  ZONE_DROPPED,      // a nested field's instruction: dropped
};

// Marker characters that field_nesting asks to put into a unit's text.
enum {
  MARK_NONE = -1,
  MARK_FIELD_BEGIN = 3,   // the outermost field's instruction begins
  MARK_FIELD_END = 4,     // that instruction ends with the field (no separator)
  MARK_RESULT_END = 5,    // the outermost field's result ends
  MARK_RESULT_BEGIN = 6,  // that instruction ends at the separator: the result follows
};

class field_nesting {
 public:
  // Where the characters that come next belong.
  field_zone zone() const;

  // A field begin, separator or field end was read: updates the open
  // fields and returns the marker to append to the unit, or MARK_NONE. A
  // separator or end without an open field is ignored, as is a second
  // separator of one field.
  int begin();
  int separate();
  int end();
  // Closes every open field, as where a group heading begins: returns the
  // marker that ends the outermost field in the unit, or MARK_NONE when no
  // field is open.
  int close_all();

 private:
  std::vector<bool> in_result_;  // per open field, outermost first: past its separator
  int nested_instructions_ = 0;  // nested fields (not the outermost) still in their instruction
};
