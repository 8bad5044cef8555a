#include "format/latex_chars.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "util/char_range.h"
#include "util/utf8.h"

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

// Chinese, Japanese and Korean: Hangul, the radicals, CJK symbols and
// punctuation, kana, Bopomofo, the ideographs, the compatibility and the
// full-width forms. Sorted, not overlapping.
constexpr char_range cjk[] = {
    {0x1100, 0x11FF}, {0x2E80, 0x2FDF}, {0x2FF0, 0x4DBF}, {0x4E00, 0x9FFF},  {0xA960, 0xA97F},
    {0xAC00, 0xD7FF}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}, {0x20000, 0x3FFFF},
};

}  // namespace

const char_range cyrillic_letters[cyrillic_letters_count] = {{0x0400, 0x045F}, {0x0490, 0x0491}};

const char_range greek_letters[greek_letters_count] = {
    {0x0384, 0x038A}, {0x038C, 0x038C}, {0x038E, 0x03A1}, {0x03A3, 0x03CE}};

bool latex_typesettable(char32_t c) {
  return c < 0x80 || in_ranges(c, typesettable) || in_ranges(c, cyrillic_letters) ||
         in_ranges(c, greek_letters);
}

namespace {

// Spells a character that LaTeX output does not write as itself as
// \quillocjk{HEX}{C} (Chinese, Japanese, Korean) or \quillochar{HEX}{C}.
bool spell_untypesettable(std::string *out, char32_t c, const char *bytes, int length) {
  if (latex_typesettable(c)) return false;
  char code[16];
  std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
  out->append(in_ranges(c, cjk) ? "\\quillocjk{" : "\\quillochar{");
  out->append(code).append("}{").append(bytes, length).push_back('}');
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

namespace {

// Whether the T1 text fonts join a character first with the character
// after it into a ligature that changes the text: -- (and en dash and -),
// ``, '', ,,, <<, >>, !` and ?`.
bool forms_ligature(char first, char second) {
  switch (second) {
    case '-': return first == '-';
    case '`': return first == '`' || first == '!' || first == '?';
    case '\'': return first == '\'';
    case ',': return first == ',';
    case '<': return first == '<';
    case '>': return first == '>';
    default: return false;
  }
}

// Whether a ligature can begin with c.
bool begins_ligature(char c) {
  return c == '-' || c == '`' || c == '\'' || c == ',' || c == '<' || c == '>' || c == '!' ||
         c == '?';
}

// Whether c can be the second character of a ligature.
constexpr bool joins_a_character_before(char c) {
  return c == '-' || c == '`' || c == '\'' || c == ',' || c == '<' || c == '>';
}

// The bytes that begin a character whose written form may begin with a
// character that joins the one before it: those characters themselves,
// the non-breaking hyphen (written "-") and the first byte of the UTF-8 of
// Word's dashes and double quotes (U+2013, U+2014, U+201C, U+201D).
constexpr char joining_starts[] = "-`',<>\x1E\xE2";

constexpr bool is_joining_start(unsigned char b) {
  for (const char *s = joining_starts; *s != '\0'; ++s)
    if (static_cast<unsigned char>(*s) == b) return true;
  return false;
}

constexpr unsigned char utf8_lead(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  if (c < 0x800) return static_cast<unsigned char>(0xC0 | (c >> 6));
  if (c < 0x10000) return static_cast<unsigned char>(0xE0 | (c >> 12));
  return static_cast<unsigned char>(0xF0 | (c >> 18));
}

// Whether joining_starts holds the first byte of every character of the
// table whose replacement begins with a character that joins.
constexpr bool joining_starts_complete() {
  for (const char_subst &entry : latex_chars) {
    const char *r = entry.replacement;
    if (r != nullptr && joins_a_character_before(r[0]) && !is_joining_start(utf8_lead(entry.code)))
      return false;
  }
  return true;
}
static_assert(joining_starts_complete(), "joining_starts must cover the table's replacements");

// The character that a replacement of length n ends with, as the next
// character sees it: none after a control symbol ("\-"), which no
// ligature crosses.
char last_joining(const char *replacement, size_t n) {
  if (n >= 2 && replacement[n - 2] == '\\') return 0;
  return replacement[n - 1];
}

// How one character of the text is written, as far as ligatures go: its
// first and its last character (0: one that joins nothing), or nothing at
// all (a dropped character), so that its neighbours meet.
struct written_edges {
  char first;
  char last;
  bool dropped;
};

// The edges of the character whose UTF-8 begins at p, within [p, end) and
// a NUL-terminated text.
written_edges edges_at(const unsigned char *p, const unsigned char *end, output_encoding encoding) {
  const char *r;
  size_t n;
  if (*p < 0x80) {
    r = latex_char_map.replacement(*p, encoding);
    if (r == nullptr) return {static_cast<char>(*p), static_cast<char>(*p), false};
    n = static_cast<size_t>(latex_char_map.length(*p, encoding));
  } else {
    // Beyond ASCII only a replacement can begin or end with a character
    // that joins: the character itself, or its spelling, is no such one.
    char32_t c;
    decode_utf8(p, end, &c);
    r = find_replacement(c, latex_chars, latex_chars_count, encoding);
    if (r == nullptr) return {0, 0, false};
    n = std::strlen(r);
  }
  if (n == 0) return {0, 0, true};
  return {r[0], last_joining(r, n), false};
}

// The last character written for the text in [start, q), as far as
// ligatures go; before when that text writes nothing.
char last_before(const unsigned char *start, const unsigned char *q, char before,
                 output_encoding encoding) {
  while (q > start) {
    const unsigned char *c = q - 1;
    while (c > start && (*c & 0xC0) == 0x80 && q - c < 4) --c;
    written_edges e = edges_at(c, q, encoding);
    if (!e.dropped) return e.last;
    q = c;
  }
  return before;
}

}  // namespace

void add_latex_text(std::string *out, const char *text, char *joining) {
  const output_encoding encoding = current_output_encoding();
  const unsigned char *start = reinterpret_cast<const unsigned char *>(text);
  const char *segment = text;  // not yet appended from here
  // Only where a character that joins the one before it is written can a
  // ligature begin: the text between is copied through the table whole.
  const char *s = text + std::strcspn(text, joining_starts);
  for (; *s != '\0'; s += 1 + std::strcspn(s + 1, joining_starts)) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(s);
    // A character that is written as itself before it is the usual case.
    unsigned char before = p > start ? p[-1] : 0;
    char last = before != 0 && before < 0x80 && latex_char_map.replacement(before, encoding) == nullptr
                    ? static_cast<char>(before)
                    : last_before(start, p, *joining, encoding);
    if (!begins_ligature(last) || !forms_ligature(last, edges_at(p, p + 4, encoding).first)) {
      continue;
    }
    translate_into(out, segment, s - segment, latex_char_map);
    out->append("{}");
    segment = s;
  }
  translate_into(out, segment, s - segment, latex_char_map);
  *joining = last_before(start, reinterpret_cast<const unsigned char *>(s), *joining, encoding);
}

const char *argument_guard(const char *text) {
  while (*text == ' ' || *text == '\t') ++text;
  return *text == '[' || *text == '*' ? "{}" : "";
}
