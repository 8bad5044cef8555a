/*
 * Keeps a stack of past-separator flags, outermost first, plus a count of nested fields still in
 * their instruction. begin, separate and end keep the two in step, and only the outermost field's
 * transitions return markers.
 */
#include "tokens/field_nesting.h"

field_zone field_nesting::zone() const {
  // Tested first: a nested instruction is dropped even when it lies inside the outer field's
  // result.
  if (nested_instructions_ > 0) return ZONE_DROPPED;
  if (!in_result_.empty() && !in_result_.front()) return ZONE_INSTRUCTION;
  return ZONE_TEXT;
}

int field_nesting::begin() {
  in_result_.push_back(false);
  if (in_result_.size() == 1) return MARK_FIELD_BEGIN;
  ++nested_instructions_;
  return MARK_NONE;
}

int field_nesting::separate() {
  if (in_result_.empty() || in_result_.back()) return MARK_NONE;
  in_result_.back() = true;
  if (in_result_.size() == 1) return MARK_RESULT_BEGIN;
  --nested_instructions_;
  return MARK_NONE;
}

int field_nesting::close_all() {
  int mark = MARK_NONE;
  while (!in_result_.empty()) mark = end();
  return mark;
}

int field_nesting::end() {
  if (in_result_.empty()) return MARK_NONE;
  bool had_result = in_result_.back();
  in_result_.pop_back();
  if (!in_result_.empty()) {
    if (!had_result) --nested_instructions_;
    return MARK_NONE;
  }
  return had_result ? MARK_RESULT_END : MARK_FIELD_END;
}
