// The plain-text spelling of the document's characters.
#pragma once

#include "util/translate.h"

// Number of entries in text_chars.
constexpr int text_chars_count = 36;
// Typographic characters and the symbol fonts' bullets in ASCII and the
// German letters with umlauts as single bytes of the IBM PC code page (in
// 8-bit output), hyphen and space codes as what they lay out (always);
// codes strictly ascend.
extern const char_subst text_chars[text_chars_count];
// text_chars for translate_into.
extern const subst_map text_char_map;
