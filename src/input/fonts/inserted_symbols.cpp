/*
 * Turns an inserted symbol's font index and code into the character shown. A Word 97 unit goes
 * through its font's glyph set; a Word 6/95 byte goes through the glyph set or, for a text font,
 * through a code page decoder kept per page in decoders_.
 */
#include "input/fonts/inserted_symbols.h"

#include "input/properties/character_runs.h"
#include "input/fonts/word6_charsets.h"

namespace {

// Whether c is a C0 or C1 control character or DEL.
bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Where a symbol font's glyph codes lie among UTF-16 units.
const char16_t glyph_base = 0xF000;

}  // namespace

inserted_symbols inserted_symbols::word97(std::vector<glyph_set> sets) {
  inserted_symbols symbols;
  symbols.sets_ = std::move(sets);
  return symbols;
}

inserted_symbols inserted_symbols::word6(std::vector<font_entry> fonts, uint16_t lid) {
  inserted_symbols symbols;
  symbols.word97_ = false;
  symbols.sets_ = glyph_sets_of_fonts(fonts);
  symbols.fonts_ = std::move(fonts);
  symbols.lid_ = lid;
  return symbols;
}

code_page_decoder &inserted_symbols::decoder(unsigned code_page) {
  std::unique_ptr<code_page_decoder> &slot = decoders_[code_page];
  if (!slot) slot = std::make_unique<code_page_decoder>(code_page);
  return *slot;
}

char32_t inserted_symbols::shown(uint16_t ftc, char16_t code) {
  const glyph_set set = glyph_set_at(sets_, ftc);
  char32_t c = code;
  if (word97_) {
    c = unicode_in_font(set, code);
  } else if (code < 0x20 || code > 0xFF) {  // a control character, or no byte
    c = 0;
  } else if (set != glyph_set::text) {
    // The byte is moved up to U+F000 plus the byte so that unicode_in_font reads it, e.g. 0x41
    // becomes U+F041.
    c = unicode_in_font(set, static_cast<char16_t>(glyph_base + code));
  } else {
    // Only ftc is set, so code_page_of_run takes the font's character set, or lid's language when
    // that gives none.
    char_properties props;
    props.ftc = ftc;
    c = decoder(code_page_of_run(props, fonts_, lid_)).single(static_cast<unsigned char>(code));
  }
  return is_control(c) ? 0 : c;
}
