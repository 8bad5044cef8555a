// Numbering kept the Word 6/95 way: the number formats read from their
// records, and the labels Word shows, paragraph after paragraph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/properties/anld.h"
#include "input/word/autonumbering.h"
#include "word_formatting.h"

namespace {

enum : uint8_t { DECIMAL = 0, UPPER_ROMAN = 1, LOWER_ROMAN = 2, UPPER_LETTER = 3,
                 LOWER_LETTER = 4, BULLET = 23, NONE = 0xFF };
enum : uint16_t { TIMES, SYMBOL, WINGDINGS, OTHER_SYMBOLS };
enum { NO_LEVEL = 0, NUMBERED = 10, BULLETED = 11, PAUSE = 12 };

// The record in a sprm, after its number and its length byte; none in "".
std::span<const unsigned char> operand(const std::string &sprm) {
  if (sprm.size() < 2) return {};
  return {reinterpret_cast<const unsigned char *>(sprm.data()) + 2, sprm.size() - 2};
}

section_numbering section(uint32_t cp, const std::vector<std::string> &anlvs = {},
                          const std::string &text = "", bool restart = false) {
  section_numbering s;
  s.cp = cp;
  if (!anlvs.empty())
    s.has_outline = parse_outline_format(operand(word6_olst_sprm(anlvs, text, restart)), false,
                                         &s.outline);
  return s;
}

TEST(AutonumberingTest, LabelsParagraphAfterParagraph) {
  const std::vector<glyph_set> fonts = {glyph_set::text, glyph_set::symbol, glyph_set::wingdings,
                                        glyph_set::other};
  // Outline levels: "1.", "a)", then "i" after the numbers above it.
  const std::vector<std::string> outline = {word6_anlv(DECIMAL, 0, 1, 1),
                                            word6_anlv(LOWER_LETTER, 0, 1, 1),
                                            word6_anlv(LOWER_ROMAN, 0, 0, 1, TIMES, true)};
  const std::vector<section_numbering> sections = {
      section(0, outline, ".)"), section(100, outline, ".)", true), section(200)};
  const std::string none;
  const std::string plain = word6_anld_sprm(word6_anlv(DECIMAL, 0, 1, 1), ".");
  const std::string from_five = word6_anld_sprm(word6_anlv(DECIMAL, 1, 1, 5), "()");
  const std::string roman = word6_anld_sprm(word6_anlv(UPPER_ROMAN, 0, 1, 1), ".");
  const std::string small_roman = word6_anld_sprm(word6_anlv(LOWER_ROMAN, 0, 1, 1), ".");
  const std::string letters = word6_anld_sprm(word6_anlv(UPPER_LETTER, 0, 1, 1), ":");
  const std::string small_letters = word6_anld_sprm(word6_anlv(LOWER_LETTER, 0, 0, 25), "");
  const std::string restarting = word6_anld_sprm(word6_anlv(DECIMAL, 0, 1, 1), ".", true);
  const std::string symbol_bullet = word6_anld_sprm(word6_anlv(NONE, 1, 0, 1, SYMBOL), "\xB7");
  const std::string wingdings_square = word6_anld_sprm(word6_anlv(NONE, 1, 0, 1, WINGDINGS), "\xA7");
  const std::string other_bullet = word6_anld_sprm(word6_anlv(NONE, 1, 0, 1, OTHER_SYMBOLS), "\x6C");
  const std::string dash = word6_anld_sprm(word6_anlv(BULLET, 1, 0, 1, TIMES), "-");
  const std::string bare_bullet = word6_anld_sprm(word6_anlv(BULLET, 0, 0, 1, TIMES), "");
  struct step {
    uint32_t cp;
    int level;
    const std::string &format;
    const char16_t *label;  // null: none
    int kind;
    int list_level;
  } steps[] = {
      // A numbered list counts on over a pause and ends at a paragraph
      // without numbering.
      {0, NUMBERED, plain, u"1.", LABEL_PLAIN, 0},
      {1, NUMBERED, plain, u"2.", LABEL_PLAIN, 0},
      {2, PAUSE, plain, nullptr, 0, 0},
      {3, NUMBERED, plain, u"3.", LABEL_PLAIN, 0},
      {4, NO_LEVEL, none, nullptr, 0, 0},
      {5, NUMBERED, from_five, u"(5)", LABEL_OTHER, 0},
      {6, NUMBERED, from_five, u"(6)", LABEL_OTHER, 0},
      // A bulleted list ends a numbered one too.
      {7, BULLETED, symbol_bullet, u"\u2022", LABEL_BULLET, 0},
      {8, BULLETED, wingdings_square, u"\u25AA", LABEL_BULLET, 0},
      {9, BULLETED, other_bullet, u"\u2022", LABEL_BULLET, 0},
      {9, NUMBERED, dash, u"-", LABEL_BULLET, 0},
      {10, NUMBERED, bare_bullet, u"\u2022", LABEL_BULLET, 0},
      {11, NUMBERED, roman, u"I.", LABEL_OTHER, 0},
      {12, NUMBERED, roman, u"II.", LABEL_OTHER, 0},
      {13, NO_LEVEL, none, nullptr, 0, 0},
      {14, NUMBERED, small_roman, u"i.", LABEL_OTHER, 0},
      {15, NO_LEVEL, none, nullptr, 0, 0},
      {16, NUMBERED, letters, u"A:", LABEL_OTHER, 0},
      {17, NO_LEVEL, none, nullptr, 0, 0},
      {18, NUMBERED, small_letters, u"y", LABEL_OTHER, 0},
      {19, NUMBERED, small_letters, u"z", LABEL_OTHER, 0},
      {20, NUMBERED, small_letters, u"aa", LABEL_OTHER, 0},
      // Outline levels take the section's formats, whatever the
      // paragraph's own; a level restarts the levels below it.
      {30, 1, plain, u"1.", LABEL_PLAIN, 0},
      {31, 2, none, u"a)", LABEL_OTHER, 1},
      {32, 2, none, u"b)", LABEL_OTHER, 1},
      {33, 3, none, u"1.b.i", LABEL_OTHER, 2},
      {34, 1, none, u"2.", LABEL_PLAIN, 0},
      {35, 3, none, u"2.a.i", LABEL_OTHER, 2},
      // They count on over other paragraphs and numbered lists, which an
      // outline level ends.
      {36, NO_LEVEL, none, nullptr, 0, 0},
      {37, NUMBERED, plain, u"1.", LABEL_PLAIN, 0},
      {38, 1, none, u"3.", LABEL_PLAIN, 0},
      {39, NUMBERED, plain, u"1.", LABEL_PLAIN, 0},
      // A list that restarts in each section does; one that does not goes on.
      {40, NUMBERED, restarting, u"2.", LABEL_PLAIN, 0},
      {100, NUMBERED, restarting, u"1.", LABEL_PLAIN, 0},
      {101, 1, none, u"1.", LABEL_PLAIN, 0},
      {102, NUMBERED, plain, u"1.", LABEL_PLAIN, 0},
      // Without an outline format the paragraph's own formats the level,
      // which counts on from the section before; without either, no label.
      {200, NUMBERED, plain, u"2.", LABEL_PLAIN, 0},
      {201, 1, letters, u"B:", LABEL_OTHER, 0},
      {202, 2, none, nullptr, 0, 0},
      {203, 13, plain, nullptr, 0, 0},
  };
  autonumbering numbering(sections, fonts, false);
  for (const step &s : steps) {
    list_label label;
    bool labelled = numbering.next_label(s.cp, s.level, operand(s.format), &label);
    ASSERT_EQ(s.label != nullptr, labelled) << "at " << s.cp;
    if (!labelled) continue;
    EXPECT_EQ(std::u16string(s.label), label.text) << "at " << s.cp;
    EXPECT_EQ(s.kind, label.kind) << "at " << s.cp;
    EXPECT_EQ(s.list_level, label.level) << "at " << s.cp;
  }
}

TEST(AutonumberingTest, ShortRecordsAndWideText) {
  autonumber_format f;
  std::string sprm = word6_anld_sprm(word6_anlv(DECIMAL, 1, 1, 1), "()");
  EXPECT_FALSE(parse_autonumber_format(operand(sprm).first(19), false, &f));
  // Characters past the record's end are left out.
  ASSERT_TRUE(parse_autonumber_format(operand(sprm).first(21), false, &f));
  EXPECT_EQ(1, f.size);
  // Word 97 keeps 16-bit characters, symbol glyphs from U+F000 on.
  std::string wide = sprm.substr(2, 20) + std::string("\xB7\xF0", 2);
  ASSERT_TRUE(parse_autonumber_format(
      {reinterpret_cast<const unsigned char *>(wide.data()), wide.size()}, true, &f));
  ASSERT_EQ(1, f.size);
  EXPECT_EQ(u'\xF0B7', f.text[0]);
  outline_format o;
  std::string olst = word6_olst_sprm({}, "", false);
  EXPECT_FALSE(parse_outline_format(operand(olst).first(0x93), false, &o));
  EXPECT_TRUE(parse_outline_format(operand(olst), false, &o));
  EXPECT_EQ(64, o.size);
}

TEST(AutonumberingTest, Word97KeepsTheLevelInItsList) {
  paragraph_props props;
  props.anm_level = NUMBERED;
  props.ilvl = BULLETED;
  EXPECT_EQ(NUMBERED, autonumber_level(props, false, true));
  EXPECT_EQ(0, autonumber_level(props, true, true));
  props.ilfo = WORD6_LIST;
  EXPECT_EQ(BULLETED, autonumber_level(props, true, true));
  // A document with that many list overrides has a list of that number.
  EXPECT_EQ(0, autonumber_level(props, true, false));
}

}  // namespace
