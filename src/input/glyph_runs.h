// Which glyph set reads the symbol-font characters (U+F020 to U+F0FF) of a
// Word 97 document's text, stretch by stretch of its main stream: the set of
// the font of each character run, given by the run itself, by its character
// style or by its paragraph's style.
#pragma once

#include <cstdint>
#include <vector>

#include "input/compound_stream.h"
#include "input/glyph_sets.h"
#include "input/property_fib.h"
#include "input/style_sheet.h"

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
  // no paragraph style.
  static glyph_finder read(const compound_stream &main, const compound_stream &table,
                           const property_fib &places, const style_sheet &styles,
                           const std::vector<glyph_set> &sets, uint16_t default_ftc);

  // The set of the character at main-stream position fc.
  glyph_set at(uint32_t fc) const;

 private:
  // Main-stream positions [fc_start, fc_end) in fonts of one glyph set.
  struct glyph_run {
    uint32_t fc_start;
    uint32_t fc_end;
    glyph_set set;
  };

  // Adds the positions [fc_start, fc_end), which follow those added
  // before, in fonts of set.
  void add(uint32_t fc_start, uint32_t fc_end, glyph_set set);
  // Adds the positions [fc_start, fc_end) in the fonts of their
  // paragraphs' styles, which paragraphs (in file order) give.
  void add_by_paragraph(uint32_t fc_start, uint32_t fc_end,
                        const std::vector<glyph_run> &paragraphs);

  // The runs whose set reads otherwise than outside_, in file order,
  // neighbours of one set joined.
  std::vector<glyph_run> runs_;
  glyph_set outside_ = glyph_set::symbol;  // the set of every other position
};
