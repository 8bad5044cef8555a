// The LaTeX character table: how the document's 8-bit characters are
// written in LaTeX source, and the escaping of document text through it.
#pragma once

#include "util/char_range.h"
#include "util/text_util.h"

// Number of entries in latex_chars.
const int latex_chars_count = 53;

// Substitutions for LaTeX, sorted by ascending code. Characters without an
// entry are written in the output encoding, which the preamble declares.
// In UTF-8, those that LaTeX output does not write as themselves
// (latex_typesettable) are written "\quillocjk{HEX}{C}" when they are
// Chinese, Japanese or Korean and "\quillochar{HEX}{C}" otherwise: the
// character's code in hexadecimal (at least four digits) and the
// character, for the preamble's commands to show the one or the other.
extern const char_subst latex_chars[latex_chars_count];

// The Cyrillic and the Greek alphabet: the letters that UTF-8 LaTeX output
// writes as themselves although T1 fonts lack them. The preamble sets them
// up in T2A and LGR fonts where those are installed and shows each as its
// code otherwise. Sorted, not overlapping.
const int cyrillic_letters_count = 2;
extern const char_range cyrillic_letters[cyrillic_letters_count];
const int greek_letters_count = 4;
extern const char_range greek_letters[greek_letters_count];

// Whether UTF-8 LaTeX output writes c as itself: pdfLaTeX with UTF-8 input
// can typeset it in T1 fonts (and the text companion symbols the LaTeX
// kernel brings), or it is one of the Cyrillic and Greek letters.
bool latex_typesettable(char32_t c);

// latex_chars for translate_into.
extern const subst_map latex_char_map;

// Appends text (UTF-8) to *out in the output encoding, escaped for LaTeX's
// text mode through latex_char_map, with "{}" between two characters that
// the T1 text fonts would join into a glyph the document does not have:
// "-{}-", "`{}`", "'{}'", ",{},", "<{}<", ">{}>", "!{}`" and "?{}`". The
// dashes and quotes that the table writes for Word's own dash and quote
// characters ("--", "---", "``", "''") stay whole inside, and are parted
// from what joins them outside. *joining is the last character of what
// was written just before, which text would join (0: nothing, as at the
// start of a paragraph or cell, or after a space); it becomes the last
// character that text writes.
void add_latex_text(std::string *out, const char *text, char *joining);

// "{}" when text, after its leading spaces and tabs, starts with "[" or "*", which a
// "\\" or "\item" written just before it would take as its own argument;
// "" otherwise.
const char *argument_guard(const char *text);
