// The LaTeX character table: how the document's 8-bit characters are
// written in LaTeX source, and the escaping of document text through it.
#pragma once

#include "util/text_util.h"

// Number of entries in latex_chars.
const int latex_chars_count = 53;

// Substitutions for LaTeX, sorted by ascending code. Characters without an
// entry are written in the output encoding, which the preamble declares;
// in UTF-8 those that pdfLaTeX cannot typeset with the preamble's fonts are
// written "\quillochar{HEX}{C}": the character's code in hexadecimal (at
// least four digits) and the character, for the preamble's \quillochar to
// show the one or the other.
extern const char_subst latex_chars[latex_chars_count];
// Whether pdfLaTeX, with a preamble declaring UTF-8 input and T1 fonts, can
// typeset c.
bool latex_typesettable(char32_t c);

// latex_chars for translate_into.
extern const subst_map latex_char_map;

// "{}" when text, after its leading spaces and tabs, starts with "[" or "*", which a
// "\\" or "\item" written just before it would take as its own argument;
// "" otherwise.
const char *argument_guard(const char *text);
