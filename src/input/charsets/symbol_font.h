// The Symbol font's characters in Unicode.
#pragma once

// The character at position b (0x20 to 0xFF) of the Symbol font: Greek
// letters, mathematical signs, arrows, card suits, bullets and the pieces
// of large brackets. 0 where the font has no character.
char32_t unicode_from_symbol(unsigned char b);
