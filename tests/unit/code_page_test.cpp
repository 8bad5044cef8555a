// Decoding 8-bit text in Windows code pages, and the code pages of a Word
// 6/95 document's runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cfb_builder.h"
#include "input/charsets/code_page_decoder.h"
#include "input/charsets/code_pages.h"
#include "input/properties/property_fib.h"
#include "input/fonts/word6_charsets.h"
#include "memory_stream.h"
#include "word_formatting.h"

namespace {

std::string decoded(unsigned code_page, const std::string &bytes) {
  code_page_decoder decoder(code_page);
  std::string out;
  EXPECT_EQ(bytes.size(), decoder.decode(span_of(bytes), true, &out));
  return out;
}

TEST(CodePageDecoderTest, DecodesEachKindOfCodePage) {
  struct decode_case {
    const char *name;
    unsigned code_page;
    std::string bytes;
    std::string expected;
  };
  const decode_case cases[] = {
      {"Cyrillic", 1251, "\xcf\xf0\xe8\xe2\xe5\xf2 \x13\x14\x15\r",
       "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \x13\x14\x15\r"},
      {"Windows-1252, its undefined bytes as Latin-1", 1252, "\x80\x93\xe9\x81",
       "\xe2\x82\xac\xe2\x80\x9c\xc3\xa9\xc2\x81"},
      {"Greek, a byte it leaves undefined as Windows-1252", 1253, "\xe1\xaa",
       "\xce\xb1\xc2\xaa"},
      {"Mac Roman", 10000, "\x8e", "\xc3\xa9"},
      {"The Symbol font's glyphs: less-or-equal, alpha, a space", symbol_code_page, "\xa3" "a ",
       "\xe2\x89\xa4\xce\xb1 "},
      {"Shift-JIS pairs, a single-byte katakana, ASCII", 932, "\x93\xfa\x96\x7b\xb1" "a",
       "\xe6\x97\xa5\xe6\x9c\xac\xef\xbd\xb1" "a"},
      {"GBK", 936, "\xd6\xd0\xce\xc4", "\xe4\xb8\xad\xe6\x96\x87"},
      {"Big5", 950, "\xa4\xa4", "\xe4\xb8\xad"},
      {"Korean", 949, "\xc7\xd1", "\xed\x95\x9c"},
      {"A lead byte before a control character keeps both, as Windows-1252", 932, "\x93\r",
       "\xe2\x80\x9c\r"},
      {"A lead byte at the very end", 936, "a\xd6", "a\xc3\x96"},
      {"A code page the library lacks reads as Windows-1252", 4242, "\xe9\x80",
       "\xc3\xa9\xe2\x82\xac"},
  };
  for (const decode_case &c : cases) EXPECT_EQ(c.expected, decoded(c.code_page, c.bytes)) << c.name;
}

TEST(CodePageDecoderTest, KeepsAPairTogetherAcrossCalls) {
  code_page_decoder decoder(932);
  std::string out;
  std::string first = "a\x93", second = "\xfa" "b";
  EXPECT_EQ(1u, decoder.decode(span_of(first), false, &out));
  std::string again = "\x93" + second;
  EXPECT_EQ(3u, decoder.decode(span_of(again), true, &out));
  EXPECT_EQ("a\xe6\x97\xa5" "b", out);
}

TEST(CodePagesTest, LanguagesAndCharacterSets) {
  EXPECT_EQ(1251u, code_page_of_charset(204));
  EXPECT_EQ(0u, code_page_of_charset(1));    // the default set names none
  EXPECT_EQ(0u, code_page_of_charset(255));  // nor does the OEM set
  EXPECT_EQ(1251u, code_page_of_language(0x0419));
  EXPECT_EQ(1250u, code_page_of_language(0x041A));  // Croatian
  EXPECT_EQ(1251u, code_page_of_language(0x0C1A));  // Serbian in Cyrillic
  EXPECT_EQ(950u, code_page_of_language(0x0404));
  EXPECT_EQ(936u, code_page_of_language(0x0804));
  EXPECT_EQ(1252u, code_page_of_language(0x0407));
}

// A Word 6 main stream with text and formatting.
std::string word6_stream(const std::string &text, const word_formatting &formatting) {
  word_layout layout;
  layout.nfib = 104;
  layout.pieces = {{text, false}};
  std::string main = word_streams(layout)[0].second;
  add_word6_formatting(&main, formatting);
  return main;
}

// The charsets of a Word 6 main stream.
std::unique_ptr<word6_charsets> charsets_of(const std::string &main_bytes) {
  memory_stream main(main_bytes);
  property_fib fib;
  EXPECT_TRUE(parse_property_fib(span_of(main_bytes).data(), main_bytes.size(), false, &fib));
  auto charsets = std::make_unique<word6_charsets>();
  charsets->load(main.stream(), fib, style_sheet::read(main.stream(), fib.styles, false));
  return charsets;
}

// The UTF-8 of stretches of text at their main-stream positions, decoded
// in order, as a reader's buffers and pieces may cut the text anywhere.
std::string decode_stretches(byte_text_decoder *decoder,
                             const std::vector<std::pair<uint32_t, std::string>> &stretches) {
  std::string out;
  for (const auto &[at, bytes] : stretches) {
    std::vector<char> buffer(3 * bytes.size() + 3);
    size_t n = decoder->decode(span_of(bytes).data(), bytes.size(), at, buffer.data());
    out.append(buffer.data(), n);
  }
  return out;
}

// The UTF-8 of the text of a main stream made by word6_stream, three bytes a call.
std::string decode_all(const std::string &main_bytes, size_t text_len) {
  const uint32_t fc_min = 0x600;  // where word_streams puts the text
  std::vector<std::pair<uint32_t, std::string>> stretches;
  for (size_t at = 0; at < text_len; at += 3)
    stretches.push_back({fc_min + at, main_bytes.substr(fc_min + at, std::min<size_t>(3, text_len - at))});
  return decode_stretches(charsets_of(main_bytes).get(), stretches);
}

TEST(Word6CharsetsTest, DecodesEachRunInItsFontsCodePage) {
  // "Мир" in a Cyrillic font, " peace " in a Western one, "Ελλάδα" in a
  // font with the default character set in a Greek document.
  const std::string text = "\xcc\xe8\xf0 p\xe9" "ace \xc5\xeb\xeb\xdc\xe4\xe1\r";
  word_formatting f;
  f.lid = 0x0408;
  f.fonts = {{"Times New Roman", 0}, {"Times New Roman Cyr", 204}, {"Default", 1}};
  f.runs = {{3, word6_font_sprm(1)}, {7, ""}, {7, word6_font_sprm(2)}};
  const std::string expected =
      "\xd0\x9c\xd0\xb8\xd1\x80 p\xc3\xa9" "ace \xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1\r";
  EXPECT_EQ(expected, decode_all(word6_stream(text, f), text.size()));

  // The style sheet's default font gives the text without a run its code
  // page; a font index beyond the table, the language's.
  word_formatting cyrillic = f;
  cyrillic.default_ftc = 1;
  cyrillic.runs = {{3, ""}, {7, word6_font_sprm(0)}, {7, word6_font_sprm(9)}};
  EXPECT_EQ(expected, decode_all(word6_stream(text, cyrillic), text.size()));
}

// Text without a font of its own is in the code page of its character
// style's font, else of its paragraph style's (through the style's bases),
// else of the default font; character runs cross paragraphs.
TEST(Word6CharsetsTest, DecodesTextInTheFontsOfItsStyles) {
  // "Мир Ελ" and "pé", "Мир", "pé", and "a" in Symbol.
  const std::string text = "\xcc\xe8\xf0 \xc5\xebp\xe9\r" "\xcc\xe8\xf0\r" "p\xe9\r" "a\r";
  enum : uint16_t { TIMES, CYRILLIC, GREEK, SYMBOL };
  enum : uint16_t { NORMAL, RUSSIAN, RUSSIAN_TOO, PARAGRAPH_FONT, GREEK_LETTERS, SYMBOLS };
  const std::string greek_style = std::string(1, 80) + static_cast<char>(GREEK_LETTERS) + '\0';
  word_formatting f;
  f.fonts = {{"Times New Roman", 0}, {"Times New Roman Cyr", 204}, {"Times New Roman Greek", 161},
             {"Symbol", 2}};
  f.styles = {{0, "Normal", 0x0FFF, "", "", 1},
              {0x0FFE, "Russian", NORMAL, "", word6_font_sprm(CYRILLIC), 1},
              {0x0FFE, "Russian too", RUSSIAN, "", "", 1},
              {65, "Default Paragraph Font", 0x0FFF, "", "", 2},
              {0x0FFE, "Greek letters", PARAGRAPH_FONT, "", word6_font_sprm(GREEK), 2},
              {0x0FFE, "Symbols", NORMAL, "", word6_font_sprm(SYMBOL), 1}};
  f.paragraphs = {{9, RUSSIAN, ""}, {4, RUSSIAN_TOO, ""}, {3, NORMAL, ""}, {2, SYMBOLS, ""}};
  f.runs = {{4, ""}, {2, greek_style}, {2, word6_font_sprm(TIMES)}, {10, ""}};
  EXPECT_EQ("\u041C\u0438\u0440 \u0395\u03BBp\u00E9\r\u041C\u0438\u0440\rp\u00E9\r\u03B1\r",
            decode_all(word6_stream(text, f), text.size()));
}

TEST(Word6CharsetsTest, DamagedFormattingFallsBackToTheLanguage) {
  const std::string text = "\xcc\xe8\xf0\r";
  word_formatting f;
  f.lid = 0x0419;
  f.fonts = {{"Times New Roman Cyr", 204}};
  f.runs = {{4, word6_font_sprm(0)}};
  std::string main = word6_stream(text, f);
  struct damage { const char *name; size_t field; uint32_t value; };
  const damage cases[] = {
      {"Bin table beyond the stream", 0x0B8, 0x7FFFFFF0},
      {"Font table length beyond the stream", 0x0D4, 0x7FFFFFF0},
      {"No style sheet", 0x064, 0},
  };
  for (const damage &d : cases) {
    std::string broken = main;
    put_u32(&broken, d.field, d.value);
    EXPECT_EQ("\xd0\x9c\xd0\xb8\xd1\x80\r", decode_all(broken, text.size())) << d.name;
  }
  // In a Western document without fonts, Windows-1252.
  std::string western = main;
  put_u16(&western, 0x06, 0x0409);
  put_u32(&western, 0x0D4, 0);
  EXPECT_EQ("\xc3\x8c\xc3\xa8\xc3\xb0\r", decode_all(western, text.size()));
}


TEST(Word6CharsetsTest, JoinsADoubleByteCharacterCutBetweenCalls) {
  // "日本" in a Shift-JIS font, "Мир" in a Cyrillic one.
  const std::string text = "\x93\xfa\x96\x7b\xcc\xe8\xf0\r";
  word_formatting f;
  f.fonts = {{"MS Mincho", 128}, {"Times New Roman Cyr", 204}};
  f.runs = {{4, word6_font_sprm(0)}, {4, word6_font_sprm(1)}};
  std::string main = word6_stream(text, f);
  const uint32_t at = 0x600;
  auto charsets = charsets_of(main);
  EXPECT_EQ("\xe6\x97\xa5\xe6\x9c\xac\xd0\x9c\xd0\xb8\xd1\x80\r",
            decode_stretches(charsets.get(), {{at, "\x93"}, {at + 1, "\xfa\x96"}, {at + 3, "\x7b\xcc\xe8\xf0\r"}}));
  // A lead byte whose next call starts elsewhere is read alone, as
  // Windows-1252, and nothing is lost.
  charsets = charsets_of(main);
  EXPECT_EQ("\xe2\x80\x9c\xe6\x97\xa5",
            decode_stretches(charsets.get(), {{at + 2, "\x93"}, {at, "\x93\xfa"}}));
}

}  // namespace
