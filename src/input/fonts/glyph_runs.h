// Which glyph set reads the symbol-font characters (U+F020 to U+F0FF) of a
// Word 97 document's text, stretch by stretch of its main stream: the set of
// the font of each character run, given by the run itself, by its character
// style or by its paragraph's style.
#pragma once

#include <cstdint>
#include <vector>

#include "input/container/compound_stream.h"
#include "input/properties/fkp_reader.h"
#include "input/fonts/glyph_sets.h"
#include "input/properties/property_fib.h"
#include "input/fonts/style_fonts.h"
#include "input/properties/style_sheet.h"

// Finds the glyph set of a character from its main-stream position.
class glyph_finder {
 public:
  // Every position in the Symbol font's set.
  glyph_finder() = default;

  // The finder for the Word 97 document whose character and paragraph
  // properties places leads to, with the style sheet styles, each font
  // index read through sets and text that nothing gives a font in font
  // default_ftc. When the character properties cannot be read, all text is
  // in that font; when the paragraph properties cannot be read, text is in
  // no paragraph style. The properties are read from main, which must
  // outlive the finder, as positions are asked for.
  static glyph_finder read(const compound_stream &main, const compound_stream &table,
                           const property_fib &places, const style_sheet &styles,
                           const std::vector<glyph_set> &sets, uint16_t default_ftc);

  // The set of the character at main-stream position fc. Positions asked
  // for in the order of the text read each property page once.
  glyph_set at(uint32_t fc);

 private:
  // The set of a font index as far as reading text goes.
  glyph_set set_of(uint16_t ftc) const;
  // Finds the set at fc and the stretch around it in that set.
  void look_up(uint32_t fc);

  bool has_runs_ = false;    // the character runs are read
  bool word97_ = true;
  fkp_reader runs_;          // the character runs
  style_fonts fonts_;        // the fonts that styles give
  std::vector<glyph_set> sets_;
  glyph_set outside_ = glyph_set::symbol;  // the set of text outside every run
  // The last stretch found, [known_from_, known_to_), and its set.
  uint32_t known_from_ = 0;
  uint32_t known_to_ = 0;
  glyph_set known_ = glyph_set::symbol;
};
