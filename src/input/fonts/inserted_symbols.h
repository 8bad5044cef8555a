// How the symbols inserted into a Word document (Insert > Symbol) read:
// each is a character code of a font of its own, which the text holds in
// place of the character that stands there.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "input/charsets/code_page_decoder.h"
#include "input/fonts/font_table.h"
#include "input/fonts/glyph_sets.h"

class inserted_symbols {
 public:
  // Word 97: a code is a UTF-16 unit, a symbol font's glyph at U+F020 to
  // U+F0FF, read through the glyph set of its font (sets, by font index).
  static inserted_symbols word97(std::vector<glyph_set> sets);

  // Word 6/95: a code is a byte of its font, a symbol font's glyph code
  // read through the font's glyph set, a text font's character read in the
  // font's code page (that of the document's language lid when the font
  // names none).
  static inserted_symbols word6(std::vector<font_entry> fonts, uint16_t lid);

  // The character that code shows in font ftc, or 0 when that is a control
  // character: a symbol never puts one into the text.
  char32_t shown(uint16_t ftc, char16_t code);

  // The glyph set of each font, by font index.
  const std::vector<glyph_set> &sets() const { return sets_; }

 private:
  // The decoder for code_page, made on first use.
  code_page_decoder &decoder(unsigned code_page);

  bool word97_ = true;
  std::vector<glyph_set> sets_;
  std::vector<font_entry> fonts_;  // Word 6/95 only
  uint16_t lid_ = 0;
  std::map<unsigned, std::unique_ptr<code_page_decoder>> decoders_;
};
