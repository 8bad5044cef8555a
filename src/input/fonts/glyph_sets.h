// How the characters of a symbol font read in Unicode. Word stores the
// characters typed in a font of the symbol character set as U+F000 plus the
// font's own glyph code (U+F020 to U+F0FF); what they stand for depends on
// the font.
#pragma once

#include <cstdint>
#include <vector>

#include "input/fonts/font_table.h"

// Which table reads a font's U+F0xx characters.
enum class glyph_set : uint8_t {
  text,       // a text font, whose U+F0xx characters are most likely the
              // Symbol font's
  symbol,     // the Symbol font or one laid out like it
  wingdings,  // the Wingdings font
  other,      // another symbol font, whose glyphs have no table here
};

// The set of font: by its name for the fonts known here ("Symbol" and the
// fonts named after it, "Wingdings"), else other for a font of the symbol
// character set and text for any other.
glyph_set glyph_set_of_font(const font_entry &font);

// The glyph set of each font, by font index.
std::vector<glyph_set> glyph_sets_of_fonts(const std::vector<font_entry> &fonts);

// The set of font index ftc among sets; text for an index out of range.
glyph_set glyph_set_at(const std::vector<glyph_set> &sets, uint16_t ftc);

// The character that glyph code (0x20 to 0xFF) shows in a font of set, or 0
// where the font has none. Another symbol font's glyphs read as U+FFFD,
// which says a character is there but not which, rather than as a wrong
// character of another font; its space stays a space.
char32_t unicode_from_glyph(glyph_set set, unsigned char code);

// The character that the UTF-16 unit c shows in a font of set: the glyph
// of a U+F020 to U+F0FF unit, c itself for any other unit or a glyph the
// font lacks.
char32_t unicode_in_font(glyph_set set, char16_t c);
