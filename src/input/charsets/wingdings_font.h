// The Wingdings font's characters in Unicode.
#pragma once

// The character at position b (0x20 to 0xFF) of the Wingdings font:
// pointing hands, office pictures, zodiac signs, clocks, circled digits,
// arrows, bullets, check marks and ballot boxes. Most are the characters
// that Unicode took in for the font's glyphs; the Windows logo at 0xFF,
// which Unicode lacks, reads as the squared plus (U+229E) that stands for
// it in print. 0 below 0x20.
char32_t unicode_from_wingdings(unsigned char b);
