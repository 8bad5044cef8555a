// Reading the UTF-8 in which document text travels from the input readers
// to the back-ends.
#pragma once

#include <cstddef>

// The replacement character: what a malformed sequence reads as.
constexpr char32_t replacement_char = 0xFFFD;

// Reads the character that begins at p (p < end) into *c and returns the
// number of bytes it takes. A byte that does not begin a well-formed
// sequence (a stray continuation byte, an overlong or truncated sequence,
// a surrogate or a value beyond U+10FFFF) reads as U+FFFD and takes one
// byte, so that decoding always moves on.
int decode_utf8(const unsigned char *p, const unsigned char *end, char32_t *c);

// The number of characters in the NUL-terminated UTF-8 text s: its bytes
// that do not continue a sequence.
size_t utf8_length(const char *s);
// The same, counted no further than max: max when the text has more
// characters.
size_t utf8_length(const char *s, size_t max);
