// Which Windows code page a Word document's 8-bit text is in: by the
// character set of its font, else by its language.
#pragma once

#include <cstdint>

// The number Windows gives the glyph codes of the Symbol font, which
// code_page_decoder reads as the characters that font shows.
constexpr unsigned symbol_code_page = 42;

// The code page of the Windows character set chs of a font, or 0 when the
// character set names none: the default and OEM sets, and sets unknown here.
// The symbol set (2) holds glyph codes, read as Windows-1252 (the Symbol
// font itself excepted, see symbol_code_page).
unsigned code_page_of_charset(unsigned chs);

// The code page that text in language lid is usually written in; Windows-1252
// for languages written in the Latin alphabet of Western Europe and for ids
// unknown here.
unsigned code_page_of_language(uint16_t lid);
