// Character substitution: each back-end spells the document's 8-bit
// characters in its own notation through a sorted table of replacements.
#pragma once

#include "util/tblock.h"

// One entry of a substitution table; tables are sorted by strictly
// ascending code. A null replacement copies the character unchanged.
struct char_subst {
  unsigned char code;
  const char *replacement;
};

// text with every character that has an entry (with a non-null replacement)
// in table replaced by that replacement; count is the number of entries.
// Entries are found by binary search, so an entry out of order may be
// missed. Returns a new block owned by the caller.
tblock *translate_chars(const char *text, const char_subst *table, int count);
