/*
 * Sorts fonts into glyph sets and reads a symbol font's U+F020 to U+F0FF units through their set's
 * table. glyph_sets_of_fonts yields one set per font index, glyph_set_at reads it, and
 * unicode_in_font strips U+F000 for unicode_from_glyph.
 */
#include "input/fonts/glyph_sets.h"

#include <cctype>
#include <string>

#include "input/charsets/symbol_font.h"
#include "input/charsets/wingdings_font.h"

namespace {

// The symbol character set (chs) of the font table.
const uint8_t symbol_charset = 2;

std::string lower_case(const std::string &name) {
  std::string lower;
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower;
}

}  // namespace

glyph_set glyph_set_of_font(const font_entry &font) {
  // Clones of Symbol carry its name ("Symbol MT", "MT Symbol", "SymbolPS");
  // Wingdings 2 and 3 are other fonts.
  std::string name = lower_case(font.name);
  // A lowered substring match, so any name holding "symbol" counts, while Wingdings needs the
  // exact name and "Wingdings 2" falls to the charset test.
  if (name.find("symbol") != std::string::npos) return glyph_set::symbol;
  if (name == "wingdings") return glyph_set::wingdings;
  return font.charset == symbol_charset ? glyph_set::other : glyph_set::text;
}

std::vector<glyph_set> glyph_sets_of_fonts(const std::vector<font_entry> &fonts) {
  std::vector<glyph_set> sets;
  sets.reserve(fonts.size());
  for (const font_entry &font : fonts) sets.push_back(glyph_set_of_font(font));
  return sets;
}

glyph_set glyph_set_at(const std::vector<glyph_set> &sets, uint16_t ftc) {
  return ftc < sets.size() ? sets[ftc] : glyph_set::text;
}

char32_t unicode_from_glyph(glyph_set set, unsigned char code) {
  switch (set) {
    case glyph_set::wingdings: return unicode_from_wingdings(code);
    case glyph_set::other: return code == 0x20 ? U' ' : code > 0x20 ? U'\uFFFD' : 0;
    default: return unicode_from_symbol(code);
  }
}

char32_t unicode_in_font(glyph_set set, char16_t c) {
  if (c < 0xF020 || c > 0xF0FF) return c;
  char32_t glyph = unicode_from_glyph(set, static_cast<unsigned char>(c - 0xF000));
  // A 0 from the table keeps the unit itself, so U+F041 in a set lacking that glyph stays U+F041.
  return glyph != 0 ? glyph : c;
}
