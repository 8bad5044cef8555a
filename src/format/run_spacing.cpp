#include "format/run_spacing.h"

#include <cstring>

bool run_spacing::space_before(const char *text, bool continued) {
  if (!continued) space_after_ = false;
  // An empty run leaves a space pending for the next one.
  if (*text == '\0') return false;
  bool space = space_after_ || text[0] == ' ';
  space_after_ = text[std::strlen(text) - 1] == ' ';
  return continued && space;
}
