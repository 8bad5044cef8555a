#include "format/latex_chars.h"

// The input declaration reads a few Latin-1 symbols as math only; they are
// written as text commands, which work everywhere. The five bytes that
// Windows-1252 leaves unassigned would stop LaTeX: they become "?".
constexpr char_subst latex_chars[latex_chars_count] = {
    {0x0A, "\\\\{}\n"},               // line break ({}: a "[" or "*" after it is text)
    {0x1E, "-"},                      // non-breaking hyphen
    {0x1F, "\\-"},                    // optional hyphen
    {0x23, "{\\#}"},                  // #
    {0x24, "{\\$}"},                  // $
    {0x25, "{\\%}"},                  // %
    {0x26, "{\\&}"},                  // &
    {0x5C, "$\\backslash$"},          // backslash
    {0x5E, "\\textasciicircum{}"},    // ^
    {0x5F, "{\\_}"},                  // _
    {0x7B, "{\\{}"},                  // {
    {0x7D, "{\\}}"},                  // }
    {0x7E, "\\textasciitilde{}"},     // ~
    {0x7F, ""},                       // delete: dropped
    {0x81, "?"},                      // no character in Windows-1252
    {0x85, "\\unskip\\ldots{}"},      // ellipsis
    {0x8D, "?"},                      // no character in Windows-1252
    {0x8F, "?"},                      // no character in Windows-1252
    {0x90, "?"},                      // no character in Windows-1252
    {0x91, "{`}"},                    // left single quote
    {0x92, "{'}"},                    // right single quote
    {0x93, "``"},                     // left double quote
    {0x94, "''"},                     // right double quote
    {0x96, "--"},                     // en dash
    {0x97, "---"},                    // em dash
    {0x99, "${}^{\\rm TM}$"},         // trade mark sign
    {0x9D, "?"},                      // no character in Windows-1252
    {0xA0, "~"},                      // non-breaking space
    {0xA3, "$\\leq$"},                // less-or-equal (Word's symbol code)
    {0xA9, "{\\copyright}"},          // copyright sign
    {0xAB, "$<\\!\\!<$"},             // left guillemet
    {0xAC, "\\textlnot{}"},           // not sign, as text
    {0xAE, "{\\reg}"},                // registered sign: macro from the preamble
    {0xB1, "\\textpm{}"},             // plus-minus sign, as text
    {0xB2, "\\texttwosuperior{}"},    // superscript two, as text
    {0xB3, "$\\geq$"},                // greater-or-equal (Word's symbol code)
    {0xB5, "\\textmu{}"},             // micro sign, as text
    {0xB9, "\\textonesuperior{}"},    // superscript one, as text
    {0xBB, "$>\\!\\!>$"},             // right guillemet
    {0xC4, "\\\"A"},                  // A with diaeresis
    {0xD6, "\\\"O"},                  // O with diaeresis
    {0xD7, "\\texttimes{}"},          // multiplication sign, as text
    {0xDC, "\\\"U"},                  // U with diaeresis
    {0xDF, "{\\ss}"},                 // sharp s
    {0xE4, "\\\"a"},                  // a with diaeresis
    {0xE9, "\\'e"},                   // e with acute
    {0xF1, "\\~n"},                   // n with tilde
    {0xF6, "\\\"o"},                  // o with diaeresis
    {0xF7, "\\textdiv{}"},            // division sign, as text
    {0xFA, "\\'u"},                   // u with acute
    {0xFC, "\\\"u"},                  // u with diaeresis
};

constinit const subst_map latex_char_map(latex_chars, latex_chars_count);

static_assert(codes_ascend(latex_chars, latex_chars_count),
              "latex_chars must be sorted by strictly ascending code");

tblock *latex_escape(const char *text) { return translate_chars(text, latex_char_map); }

const char *argument_guard(const char *text) {
  while (*text == ' ') ++text;
  return *text == '[' || *text == '*' ? "{}" : "";
}
