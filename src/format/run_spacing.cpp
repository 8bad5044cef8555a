#include "format/run_spacing.h"

#include <cstring>

namespace {

// A tab parts words as a space does.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool run_spacing::space_before(const char *text, bool continued) {
  if (!continued) space_after_ = false;
  // An empty run leaves a space pending for the next one.
  if (*text == '\0') return false;
  bool space = space_after_ || is_blank(text[0]);
  space_after_ = is_blank(text[std::strlen(text) - 1]);
  return continued && space;
}
