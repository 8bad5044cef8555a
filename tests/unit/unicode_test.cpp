// Characters beyond ASCII: reading UTF-8, display widths, the output
// encodings of the character tables, the 8-bit readings of the input and
// the capitals of text in capitals.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "format/latex_chars.h"
#include "html/html_chars.h"
#include "format_run.h"
#include "input/charsets/capitals.h"
#include "input/charsets/cp1252.h"
#include "input/fonts/glyph_sets.h"
#include "input/charsets/symbol_font.h"
#include "input/base/utf8_append.h"
#include "util/display_width.h"
#include "util/fill.h"
#include "util/output_encoding.h"
#include "util/translate.h"
#include "util/utf8.h"

namespace {

// The character decoded at the start of s and the bytes it took.
std::pair<uint32_t, int> first_char(const std::string &s) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(s.data());
  char32_t c = 0;
  int length = decode_utf8(p, p + s.size(), &c);
  return {static_cast<uint32_t>(c), length};
}

TEST(Utf8Test, DecodesWellFormedAndReplacesMalformedBytesOneAtATime) {
  const struct {
    const char *name;
    std::string bytes;
    char32_t c;
    int length;
  } cases[] = {
      {"ASCII", "a", U'a', 1},
      {"two bytes", "\xC3\xA9", 0xE9, 2},
      {"three bytes", "\xE4\xB8\xAD", 0x4E2D, 3},
      {"four bytes", "\xF0\x9D\x84\x9E", 0x1D11E, 4},
      {"stray continuation byte", "\x80" "a", 0xFFFD, 1},
      {"overlong form of '/'", "\xC0\xAF", 0xFFFD, 1},
      {"overlong three bytes", "\xE0\x80\xAF", 0xFFFD, 1},
      {"truncated at the end", "\xE4\xB8", 0xFFFD, 1},
      {"interrupted by ASCII", "\xE4" "ab", 0xFFFD, 1},
      {"surrogate", "\xED\xA0\x80", 0xFFFD, 1},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0xFFFD, 1},
      {"Windows-1252 byte", "\xE9t\xE9", 0xFFFD, 1},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(std::make_pair(static_cast<uint32_t>(c.c), c.length), first_char(c.bytes)) << c.name;
  }
  EXPECT_EQ(5u, utf8_length("a\xC3\xA9\xE4\xB8\xAD\xF0\x9D\x84\x9E!"));
  EXPECT_EQ(2u, utf8_length("\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", 2));
  // A text longer than the stretches it is measured in, with characters
  // across their bounds: counted exactly below the limit, the limit above.
  std::string long_text;
  for (int i = 0; i < 50; ++i) long_text += "a\xE4\xB8\xAD";
  EXPECT_EQ(100u, utf8_length(long_text.c_str(), 101));
  EXPECT_EQ(70u, utf8_length(long_text.c_str(), 70));
  EXPECT_EQ(100u, utf8_length(long_text.c_str()));
}

TEST(DisplayWidthTest, WideCharactersTakeTwoColumnsAndMarksNone) {
  const struct {
    char32_t c;
    int columns;
  } cases[] = {
      {U'a', 1},     {0xE9, 1},     {0x3B1, 1},    {0x416, 1},    {0x2026, 1},
      {0x301, 0},    {0x20DD, 0},   {0x200B, 0},   {0xFEFF, 0},   {0x1160, 0},
      {0x4E2D, 2},   {0x3042, 2},   {0xAC00, 2},   {0xFF21, 2},   {0x3000, 2},
      {0x1F600, 2},  {0x20000, 2},  {0x2FFFD, 2},  {0xFF61, 1},   {0x1100, 2},
  };
  for (const auto &c : cases) EXPECT_EQ(c.columns, char_columns(c.c)) << std::hex << static_cast<uint32_t>(c.c);
  const std::string mixed = "a\u4E2De\u0301b\U0001F600";
  EXPECT_EQ(7, utf8_columns(mixed.data(), mixed.size()));
  EXPECT_EQ(static_cast<long>(mixed.size()), output_columns(mixed.data(), mixed.size()));
  scoped_encoding utf8_output(ENCODING_UTF8);
  EXPECT_EQ(7, output_columns(mixed.data(), mixed.size()));
}

TEST(DisplayWidthTest, FillingCountsColumnsInUtf8Output) {
  const char text[] = "\u4E2D\u6587 \u4E2D\u6587 \u4E2D\u6587";  // 2 + 2 columns a word
  std::string eight_bit;
  fill_into(&eight_bit, text, "|", "#", 9, 0);
  EXPECT_EQ("\u4E2D\u6587|\u4E2D\u6587|\u4E2D\u6587", eight_bit);  // six bytes a word
  scoped_encoding utf8_output(ENCODING_UTF8);
  std::string utf8;
  fill_into(&utf8, text, "|", "#", 9, 0);
  EXPECT_EQ("\u4E2D\u6587 \u4E2D\u6587|\u4E2D\u6587", utf8);
}

// Word by word, as fill_into says it fills: the model that its bulk steps
// over single-spaced words must agree with.
std::string fill_word_by_word(const std::string &text, int width, int offset) {
  std::string out;
  long column = offset;  // columns used on the line; 0: it holds nothing
  bool pending = false;  // a space goes before the next word
  long stop = -1;        // the column a tab sends the next word to, or -1
  size_t start = 0;
  for (size_t i = 0;; ++i) {
    char c = i < text.size() ? text[i] : '\0';
    if (c != ' ' && c != '\t' && c != '\n' && c != '\0') continue;
    const long length = static_cast<long>(i - start);
    const long columns = output_columns(text.data() + start, length);
    long gap = stop < 0 ? (pending ? 1 : 0) : length > 0 ? stop - column : 1;
    if (column + columns + gap > width) {
      if (column != 0) out += '|';  // a line that holds nothing is never broken
      column = 0;
      pending = false;
      stop = -1;
      gap = 0;
    }
    if (length > 0) {
      out += std::string(static_cast<size_t>(gap), ' ') + text.substr(start, length);
      column += gap + columns;
      pending = true;
      stop = -1;
    }
    if (c == '\t') stop = ((stop >= 0 ? stop : column) / 8 + 1) * 8;
    if (c == '\n') {
      out += '#';
      column = 0;
      pending = false;
      stop = -1;
    }
    if (c == '\0') return out;
    start = i + 1;
  }
}

// Texts of short and long words, single and double spaces, line feeds,
// tabs and wide characters, in both encodings, at every width to past
// their length: the filler agrees with the word-by-word model.
TEST(DisplayWidthTest, FillingAgreesWithWordByWordFilling) {
  const char *const parts[] = {"a", "bb", "ccc", "wordword", " ", " ", " ", "  ", "\n",
                               "\t", "\xC3\xA9", "\xE4\xB8\xAD", "."};
  uint32_t seed = 7;
  for (int n = 0; n < 400; ++n) {
    std::string text;
    const int count = n % 40;
    for (int k = 0; k < count; ++k) {
      seed = seed * 1103515245u + 12345u;
      text += parts[(seed >> 16) % (sizeof parts / sizeof parts[0])];
    }
    for (output_encoding encoding : {ENCODING_8BIT, ENCODING_UTF8}) {
      scoped_encoding output(encoding);
      for (int width = 0; width <= 24; ++width) {
        for (int offset : {0, 3}) {
          std::string out;
          fill_into(&out, text.c_str(), "|", "#", width, offset);
          ASSERT_EQ(fill_word_by_word(text, width, offset), out)
              << '"' << text << "\" width " << width << " offset " << offset;
        }
      }
    }
  }
}

const char_subst spelled[] = {
    {0x0A, "<BR>"},                // applies in both encodings
    {0xE9, "&eacute;", SUBST_8BIT},
    {0x2264, "<=", SUBST_8BIT},
};
const subst_map spelled_map(spelled, 3);
// Spells what Latin-1 lacks as its code in brackets.
bool latin_only(std::string *out, char32_t c, const char *, int) {
  if (c < 0x100) return false;
  out->append("[" + std::to_string(static_cast<unsigned>(c)) + "]");
  return true;
}
const subst_map latin_map(spelled, 3, latin_only);

std::string translated(const char *text, const subst_map &map) {
  std::string out;
  translate_into(&out, text, map);
  return out;
}

TEST(TranslateEncodingTest, EachEncodingWritesTheCharactersItsOwnWay) {
  const char text[] = "\n\u00E9 \u2264 \u20AC \u00A3 \u4E2D \u0081 \xFF.";
  EXPECT_EQ("<BR>&eacute; <= \x80 \xA3 ? \x81 ?.", translated(text, spelled_map));
  scoped_encoding utf8_output(ENCODING_UTF8);
  EXPECT_EQ("<BR>\u00E9 \u2264 \u20AC \u00A3 \u4E2D \u0081 \uFFFD.", translated(text, spelled_map));
  EXPECT_EQ("<BR>\u00E9 [8804] [8364] \u00A3 [20013] \u0081 [65533].", translated(text, latin_map));
}

TEST(TranslateEncodingTest, RewritingCopiesWrittenBytes) {
  const char written[] = "a\nb\xE9\x84\n";  // 8-bit output, not UTF-8
  std::string out;
  rewrite_into(&out, written, spelled_map);
  EXPECT_EQ("a<BR>b\xE9\x84<BR>", out);
}

TEST(TranslateEncodingTest, NamedCharsetWritesWhatItHasAndCountsWhatItLacks) {
  byte_charset cyrillic;
  ASSERT_EQ(CHARSET_LOADED, cyrillic.load("cp1251"));
  scoped_encoding cp1251_output(ENCODING_8BIT, &cyrillic);
  take_unwritable();
  // A byte of the set (the euro sign, Zhe); else the table's ASCII spelling
  // for 8-bit output (e acute, less-or-equal); else "?" (the pound sign,
  // Chinese, the U+0081 control and a malformed byte), counted.
  EXPECT_EQ("<BR>&eacute; <= \x88 ? ? \xC6 ? ?.",
            translated("\n\u00E9 \u2264 \u20AC \u00A3 \u4E2D \u0416 \u0081 \xFF.", spelled_map));
  EXPECT_EQ(4, take_unwritable());
  EXPECT_EQ(0, take_unwritable());
  // HTML keeps what the set lacks as a character reference, uncounted.
  EXPECT_EQ("&#xE9;&#x4E2D;\xC6 &lt;", translated("\u00E9\u4E2D\u0416 <", html_char_map));
  EXPECT_EQ(0, take_unwritable());
}

TEST(TranslateEncodingTest, BuiltinEightBitSpellsFirstAndCountsQuestionMarks) {
  take_unwritable();
  EXPECT_EQ("&eacute; &lt;= \x80 &#x4E2D;", translated("\u00E9 \u2264 \u20AC \u4E2D", html_char_map));
  EXPECT_EQ(0, take_unwritable());
  translated("\u4E2D\u6587 \xFF", spelled_map);
  EXPECT_EQ(3, take_unwritable());
}

TEST(ByteCharsetTest, LoadsOneByteSetsAndRefusesOthers) {
  byte_charset koi8;
  ASSERT_EQ(CHARSET_LOADED, koi8.load("KOI8-R"));
  EXPECT_STREQ("KOI8-R", koi8.name());
  EXPECT_FALSE(koi8.builtin());
  EXPECT_EQ(0xF6, koi8.byte(0x0416));  // Zhe
  EXPECT_EQ('a', koi8.byte(U'a'));
  EXPECT_EQ(0, koi8.byte(0xE9));
  // Any name of the same set has the same characters; another set has not.
  byte_charset windows, cp1251;
  ASSERT_EQ(CHARSET_LOADED, windows.load("windows-1251"));
  ASSERT_EQ(CHARSET_LOADED, cp1251.load("CP1251"));
  EXPECT_TRUE(windows.same_characters(cp1251));
  EXPECT_FALSE(windows.same_characters(koi8));
  // A set that combines letters with their accents is read a byte at a time.
  byte_charset hebrew;
  ASSERT_EQ(CHARSET_LOADED, hebrew.load("CP1255"));
  EXPECT_EQ(0xE0, hebrew.byte(0x05D0));  // alef
  for (const char *name : {"SHIFT_JIS", "UTF-16", "EBCDIC-US"})
    EXPECT_EQ(CHARSET_NOT_ONE_BYTE, koi8.load(name)) << name;
  EXPECT_EQ(CHARSET_UNKNOWN, koi8.load("klingon"));
  EXPECT_STREQ("KOI8-R", koi8.name());  // unchanged by a failed load
  EXPECT_TRUE(byte_charset().builtin());
  EXPECT_STREQ("windows-1252", byte_charset().name());
}

TEST(TranslateEncodingTest, LatexSpellsWhatItDoesNotWriteAsItselfWithItsCode) {
  scoped_encoding utf8_output(ENCODING_UTF8);
  EXPECT_EQ("\\'e \u03B1\u0416 \\quillochar{1D11E}{\U0001D11E}\\quillocjk{4E2D}{\u4E2D} "
            "\\quillochar{1F00}{\u1F00}\\quillochar{FFFD}{\uFFFD}",
            translated("\u00E9 \u03B1\u0416 \U0001D11E\u4E2D \u1F00\xFF", latex_char_map));
}

TEST(TranslateEncodingTest, LatexTypesetsWhatTheUtf8PreambleCan) {
  for (char32_t c : {U'a', char32_t{0xE9}, char32_t{0x20AC}, char32_t{0x0152}, char32_t{0x2018},
                     char32_t{0x3B1}, char32_t{0x386}, char32_t{0x416}, char32_t{0x491}})
    EXPECT_TRUE(latex_typesettable(c)) << std::hex << static_cast<uint32_t>(c);
  for (char32_t c : {char32_t{0x0149}, char32_t{0x3A2}, char32_t{0x460}, char32_t{0x1F00},
                     char32_t{0x4E2D}})
    EXPECT_FALSE(latex_typesettable(c)) << std::hex << static_cast<uint32_t>(c);
}

TEST(EightBitReadingTest, WindowsCodePageWithTheSymbolFontsComparisons) {
  EXPECT_EQ(0xA3u, static_cast<uint32_t>(unicode_from_cp1252(0xA3)));
  EXPECT_EQ(0x2264u, static_cast<uint32_t>(unicode_from_eight_bit(0xA3)));
  EXPECT_EQ(0x2265u, static_cast<uint32_t>(unicode_from_eight_bit(0xB3)));
  EXPECT_EQ(0x20ACu, static_cast<uint32_t>(unicode_from_eight_bit(0x80)));
  EXPECT_EQ(0x81u, static_cast<uint32_t>(unicode_from_eight_bit(0x81)));
  EXPECT_EQ(0x201Cu, static_cast<uint32_t>(unicode_from_eight_bit(0x93)));
  EXPECT_EQ(0xE9u, static_cast<uint32_t>(unicode_from_eight_bit(0xE9)));
  EXPECT_EQ(uint32_t{'\r'}, static_cast<uint32_t>(unicode_from_eight_bit('\r')));
  // Every byte written back in 8-bit output is the byte read.
  const byte_charset windows_1252;
  for (int b = 1; b < 256; ++b) {
    char32_t c = unicode_from_cp1252(static_cast<unsigned char>(b));
    EXPECT_EQ(b, windows_1252.byte(c)) << b;
  }
}

TEST(SymbolFontTest, PositionsShowTheirCharacters) {
  const struct {
    unsigned char position;
    char32_t c;
  } cases[] = {
      {0x20, U' '},   {0x61, 0x3B1},  {0x57, 0x3A9},  {0xA3, 0x2264}, {0xB3, 0x2265},
      {0xAE, 0x2192}, {0xB7, 0x2022}, {0xD6, 0x221A}, {0xE5, 0x2211}, {0xFE, 0x23AD},
      {0x7F, 0},      {0x90, 0},      {0xF0, 0},      {0xFF, 0},      {0x1F, 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(c.c), static_cast<uint32_t>(unicode_from_symbol(c.position)))
        << int(c.position);
  }
}

// Fonts are told apart by name, then by character set; each set reads its
// glyphs with its own table.
TEST(GlyphSetsTest, FontsReadTheirGlyphsWithTheirOwnTable) {
  const struct {
    const char *name;
    uint8_t charset;
    glyph_set set;
  } fonts[] = {
      {"Symbol", 2, glyph_set::symbol},       {"Symbol MT", 0, glyph_set::symbol},
      {"WINGDINGS", 2, glyph_set::wingdings}, {"Wingdings 2", 2, glyph_set::other},
      {"Webdings", 2, glyph_set::other},      {"Times New Roman", 0, glyph_set::text},
  };
  for (const auto &f : fonts) EXPECT_EQ(f.set, glyph_set_of_font({f.name, f.charset})) << f.name;
  EXPECT_EQ(glyph_set::text, glyph_set_at({glyph_set::wingdings}, 1));

  const struct {
    glyph_set set;
    char16_t unit;
    char32_t c;
  } units[] = {
      {glyph_set::wingdings, 0xF0FC, 0x2713},  {glyph_set::wingdings, 0xF0A7, 0x25AA},
      {glyph_set::wingdings, 0xF04A, 0x263A},  {glyph_set::wingdings, 0xF0FB, 0x1F5F6},
      {glyph_set::wingdings, 0xF0FF, 0x229E},  {glyph_set::wingdings, 0xF020, U' '},
      {glyph_set::wingdings, 0x00FC, 0x00FC},  {glyph_set::symbol, 0xF0A7, 0x2663},
      {glyph_set::text, 0xF061, 0x03B1},       {glyph_set::symbol, 0xF080, 0xF080},
      {glyph_set::other, 0xF041, 0xFFFD},      {glyph_set::other, 0xF020, U' '},
      {glyph_set::other, 0xF01F, 0xF01F},      {glyph_set::other, 0xF100, 0xF100},
  };
  for (const auto &u : units) {
    EXPECT_EQ(static_cast<uint32_t>(u.c), static_cast<uint32_t>(unicode_in_font(u.set, u.unit)))
        << std::hex << uint32_t{u.unit};
  }
}

std::string utf8_of(const std::u32string &text) {
  std::string out;
  for (char32_t c : text) append_utf8(c, &out);
  return out;
}

// UTF-16LE, characters beyond the first plane as surrogate pairs.
std::string utf16le_of(const std::u32string &text) {
  std::string out;
  auto unit = [&out](char32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  for (char32_t c : text) {
    if (c < 0x10000) {
      unit(c);
    } else {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

// Both forms of the text that the readers capitalise, UTF-8 from one-byte
// text and UTF-16 from wide text, give the same capitals.
TEST(CapitalsTest, CapitalisesLettersByCharacterInUtf8AndUtf16) {
  const struct {
    const char *name;
    std::u32string text;
    std::u32string expected;
  } cases[] = {
      {"ASCII letters; digits, signs and capitals stay", U"abz AZ 09 @[`{", U"ABZ AZ 09 @[`{"},
      {"Latin-1; division sign, sharp s and micro sign stay", U"\u00e0\u00e9\u00fe\u00ff \u00f7\u00df\u00b5",
       U"\u00c0\u00c9\u00de\u0178 \u00f7\u00df\u00b5"},
      {"Central European, Baltic and Vietnamese letters", U"\u0105\u0142\u017e\u0161\u0153\u0123\u01a1\u01b0",
       U"\u0104\u0141\u017d\u0160\u0152\u0122\u01a0\u01af"},
      {"Dotless i becomes I, one byte shorter in UTF-8", U"\u0131i", U"II"},
      {"Greek: final sigma, tonos, dialytika; with both marks it stays",
       U"\u03bf\u03b4\u03bf\u03c2 \u03c3\u03ac\u03cc\u03ce\u03ca \u0390",
       U"\u039f\u0394\u039f\u03a3 \u03a3\u0386\u038c\u038f\u03aa \u0390"},
      {"Cyrillic and Ukrainian", U"\u0430\u044f\u0451\u045f\u0491", U"\u0410\u042f\u0401\u040f\u0490"},
      {"CJK, Hebrew, Symbol glyph codes and a character beyond the first plane stay",
       U"\u90fd\u5e02 \u05d0 \uf061 \U0001d44e", U"\u90fd\u5e02 \u05d0 \uf061 \U0001d44e"},
  };
  for (const auto &c : cases) {
    std::string utf8 = utf8_of(c.text);
    utf8.resize(capitalise_utf8(utf8.data(), utf8.size()));
    EXPECT_EQ(utf8_of(c.expected), utf8) << c.name;

    std::string wide = utf16le_of(c.text);
    capitalise_utf16le(reinterpret_cast<unsigned char *>(wide.data()), wide.size() / 2);
    EXPECT_EQ(utf16le_of(c.expected), wide) << c.name;
  }
}

}  // namespace
