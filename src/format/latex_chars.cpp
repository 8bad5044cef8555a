#include "format/latex_chars.h"

#include <cstdio>
#include <string>

#include "util/char_range.h"

namespace {

// The characters beyond ASCII that a preamble declaring UTF-8 input with
// T1 fonts (and the text companion symbols the LaTeX kernel brings) can
// typeset. Sorted, not overlapping.
constexpr char_range typesettable[] = {
    {0x00A0, 0x00B7}, {0x00B9, 0x0125}, {0x0128, 0x0137}, {0x0139, 0x013E}, {0x0141, 0x0148},
    {0x014A, 0x0165}, {0x0168, 0x017E}, {0x0192, 0x0192}, {0x01C4, 0x01D4}, {0x01E2, 0x01E3},
    {0x01E6, 0x01EB}, {0x01F0, 0x01F0}, {0x01F4, 0x01F5}, {0x0218, 0x021B}, {0x0232, 0x0233},
    {0x0237, 0x0237}, {0x02C7, 0x02C7}, {0x02D8, 0x02D9}, {0x02DB, 0x02DB}, {0x02DD, 0x02DD},
    {0x0E3F, 0x0E3F}, {0x1E02, 0x1E03}, {0x1E0D, 0x1E0D}, {0x1E1E, 0x1E21}, {0x1E25, 0x1E25},
    {0x1E30, 0x1E31}, {0x1E37, 0x1E37}, {0x1E43, 0x1E43}, {0x1E45, 0x1E45}, {0x1E47, 0x1E47},
    {0x1E5B, 0x1E5B}, {0x1E63, 0x1E63}, {0x1E6D, 0x1E6D}, {0x1E8E, 0x1E91}, {0x1E9E, 0x1E9E},
    {0x1EF2, 0x1EF3}, {0x200C, 0x200C}, {0x2010, 0x2016}, {0x2018, 0x201A}, {0x201C, 0x201E},
    {0x2020, 0x2022}, {0x2030, 0x2031}, {0x2039, 0x203B}, {0x203D, 0x203D}, {0x2044, 0x2044},
    {0x204E, 0x204E}, {0x2052, 0x2052}, {0x20A1, 0x20A1}, {0x20A4, 0x20A4}, {0x20A6, 0x20A6},
    {0x20A9, 0x20A9}, {0x20AB, 0x20AC}, {0x20B1, 0x20B1}, {0x2103, 0x2103}, {0x2116, 0x2117},
    {0x211E, 0x211E}, {0x2120, 0x2120}, {0x2122, 0x2122}, {0x2126, 0x2127}, {0x212E, 0x212E},
    {0x2190, 0x2193}, {0x2329, 0x232A}, {0x2422, 0x2423}, {0x25E6, 0x25E6}, {0x25EF, 0x25EF},
    {0x266A, 0x266A}, {0x27E8, 0x27E9}, {0x3008, 0x3009}, {0xFB00, 0xFB06}, {0xFEFF, 0xFEFF},
};

}  // namespace

bool latex_typesettable(char32_t c) { return c < 0x80 || in_ranges(c, typesettable); }

namespace {

// Spells a character that pdfLaTeX cannot typeset as \quillochar{HEX}{C}.
bool spell_untypesettable(std::string *out, char32_t c, const char *bytes, int length) {
  if (latex_typesettable(c)) return false;
  char code[16];
  std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
  out->append("\\quillochar{").append(code).append("}{").append(bytes, length).push_back('}');
  return true;
}

}  // namespace

// Every entry applies in both encodings: each is a LaTeX spelling that the
// preamble of either can typeset. The Windows-1252 input declaration reads a
// few Latin-1 symbols as math only; they are written as text commands, which
// work everywhere. The five bytes that Windows-1252 leaves unassigned would
// stop it: they are written "?".
constexpr char_subst latex_chars[latex_chars_count] = {
    {0x09, " "},                      // tab: a space between words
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
    {0x81, "?"},                      // a byte Windows-1252 leaves unassigned
    {0x8D, "?"},                      // a byte Windows-1252 leaves unassigned
    {0x8F, "?"},                      // a byte Windows-1252 leaves unassigned
    {0x90, "?"},                      // a byte Windows-1252 leaves unassigned
    {0x9D, "?"},                      // a byte Windows-1252 leaves unassigned
    {0xA0, "~"},                      // non-breaking space
    {0xA9, "{\\copyright}"},          // copyright sign
    {0xAB, "\\guillemotleft{}"},      // left guillemet, a glyph of T1 fonts
    {0xAC, "\\textlnot{}"},           // not sign, as text
    {0xAE, "{\\reg}"},                // registered sign: macro from the preamble
    {0xB1, "\\textpm{}"},             // plus-minus sign, as text
    {0xB2, "\\texttwosuperior{}"},    // superscript two, as text
    {0xB3, "\\textthreesuperior{}"},  // superscript three, as text
    {0xB5, "\\textmu{}"},             // micro sign, as text
    {0xB9, "\\textonesuperior{}"},    // superscript one, as text
    {0xBB, "\\guillemotright{}"},     // right guillemet, a glyph of T1 fonts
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
    {0x2013, "--"},                   // en dash
    {0x2014, "---"},                  // em dash
    {0x2018, "{`}"},                  // left single quote
    {0x2019, "{'}"},                  // right single quote
    {0x201C, "``"},                   // left double quote
    {0x201D, "''"},                   // right double quote
    {0x2026, "\\unskip\\ldots{}"},    // ellipsis
    {0x2122, "${}^{\\rm TM}$"},       // trade mark sign
    {0x2264, "$\\leq$"},              // less-or-equal
    {0x2265, "$\\geq$"},              // greater-or-equal
};

constinit const subst_map latex_char_map(latex_chars, latex_chars_count, spell_untypesettable);

static_assert(codes_ascend(latex_chars, latex_chars_count),
              "latex_chars must be sorted by strictly ascending code");

const char *argument_guard(const char *text) {
  while (*text == ' ' || *text == '\t') ++text;
  return *text == '[' || *text == '*' ? "{}" : "";
}
