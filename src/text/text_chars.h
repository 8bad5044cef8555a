// The plain-text spelling of the document's characters.
#pragma once

#include "util/translate.h"

// Number of entries in text_chars.
constexpr int text_chars_count = 37;
// Typographic characters and the symbol fonts' bullets in ASCII and the
// German letters with umlauts as single bytes of the IBM PC code page (in
// 8-bit output), the tab, hyphen and space codes as what they lay out
// (always); codes strictly ascend, the tab's entry first.
extern const char_subst text_chars[text_chars_count];
// text_chars for translate_into: for table cells, item labels and group
// headings, where a tab is a space.
extern const subst_map text_char_map;
// The same without the tab's entry: for paragraphs, whose tabs the filler
// lays out (or, unfilled, keeps as they are).
extern const subst_map text_paragraph_map;
