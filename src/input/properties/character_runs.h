// The character properties of a Word document's text, from the sprms of
// its character runs: what later stages need to know of a character beyond
// its code (its font and language, whether it is hidden, deleted or a
// special character, and capitalisation).
#pragma once

#include <cstdint>
#include <span>

// The properties of a run of characters. Font indexes name entries of the
// font table; a language id of 0 means none was given.
struct char_properties {
  uint16_t ftc = 0;         // font (Word 97: of ASCII text)
  uint16_t ftc_east = 0;    // Word 97: font of East Asian text
  uint16_t ftc_other = 0;   // Word 97: font of other text
  uint16_t lid = 0;         // language id
  uint8_t charset = 0;      // the run's own character set, when has_charset
  bool has_charset = false; // the run overrides its font's character set
  bool vanish = false;      // hidden text
  bool deleted = false;     // deleted revision
  bool caps = false;        // shown in capitals
  bool small_caps = false;  // shown in small capitals
  bool special = false;     // a special character (field mark, note mark, picture, ...)
  bool has_symbol = false;  // each character stands for an inserted symbol,
  uint16_t symbol_ftc = 0;  // the character symbol_char of font symbol_ftc (Word
  char16_t symbol_char = 0; // 6/95: a byte of that font)
};

// Applies the sprms of grpprl (Word 97 opcodes when word97) to *props. A
// toggle operand 0x80 keeps the value *props had before this grpprl, 0x81
// inverts it; so *props should hold the style's properties on entry.
// base gives what a sprm that resets to the style restores (the special
// flag stays). Sprms of other properties are skipped; reading stops where
// the grpprl can no longer be read.
void apply_character_sprms(std::span<const unsigned char> grpprl, bool word97,
                           const char_properties &base, char_properties *props);

// The font (of ASCII text) and the character style that the sprms of
// grpprl (Word 97 opcodes when word97) give a run, each left in *ftc and
// *istd as it was when they give none: what apply_character_sprms would set
// the font to, found faster where only fonts count.
void read_run_font(std::span<const unsigned char> grpprl, bool word97, uint16_t *ftc,
                   uint16_t *istd);

// A font or style index that nothing gives.
constexpr uint16_t not_given = 0xFFFF;
