// Text formatted in capitals or small capitals is delivered in capitals:
// the capitals of the small letters of the Latin, Greek and Cyrillic
// alphabets that Word's character sets hold. Every other character (CJK,
// Hebrew, Arabic, Thai, signs) is kept as it is.
#pragma once

#include <cstddef>

// The capital of the character c, or c itself when it is no small letter
// known here. Final sigma becomes sigma's capital, dotless i becomes I.
char32_t capital(char32_t c);

// Capitalises the count bytes of UTF-8 at text in place and returns their
// new length, which is never more than count (a capital is never longer
// than its small letter; dotless i is shorter). Bytes that form no
// character are kept.
size_t capitalise_utf8(char *text, size_t count);

// Capitalises the count UTF-16LE code units at wide in place. A capital of
// the Basic Multilingual Plane replaces its small letter unit for unit;
// surrogates are kept.
void capitalise_utf16le(unsigned char *wide, size_t count);
