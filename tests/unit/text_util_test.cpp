#include "util/text_util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string fill(const char *text, int width, int offset = 0) {
  std::string out;
  fill_into(&out, text, "|", "#", width, offset);
  return out;
}

std::string translate(const char *text, const char_subst *table, int count) {
  std::string out;
  translate_into(&out, text, subst_map(table, count));
  return out;
}

TEST(FillTextTest, BreaksAtWidth) {
  struct {
    const char *text;
    int width;
    const char *expected;
  } cases[] = {
      {"abc def", 3, "abc|def"},
      {"abc def", 7, "abc def"},           // a word that fits exactly
      {"abc ", 3, "abc|"},                 // full line, pending space, empty last word
      {"abc \ndef", 3, "abc|#def"},
      {"abcdefghijkl mn", 10, "abcdefghijkl|mn"},  // overlong word alone on its line
      {"abcdefghijkl", 10, "abcdefghijkl"},        // no break before the first word
      {"ab\nabcdefghijkl", 10, "ab#abcdefghijkl"},  // nor after a line feed
      {"ab cd", 0, "ab|cd"},               // width 0: a break between every two words
      {"", 0, ""},
      {"a ", 0, "a|"},                     // even the empty word is tested
      {"a  b\n\nc", 76, "a b##c"},
      {"  lead and trail  ", 76, "lead and trail"},
      {"one two three four", 9, "one two|three|four"},
      // A tab moves the next word to the next multiple of 8 columns.
      {"a\tb", 76, "a       b"},
      {"abcdefgh\tb", 76, "abcdefgh        b"},
      {"a\t\tb", 76, "a               b"},
      {"a \t b", 76, "a       b"},          // spaces next to a tab add nothing
      {"\tb", 76, "        b"},            // also at a line's start
      {"a\n\tb", 76, "a#        b"},
      {"x\ty z", 3, "x|y z"},              // white space at a line's end vanishes
      {"x y\tz", 10, "x y     z"},
      {"x y\tz", 8, "x y|z"},
      {"\tabcdefgh", 10, "abcdefgh"},      // a tab that does not fit with its word
      {"a\t", 76, "a"},
      // Single-spaced stretches around collapsed spaces, breaks and line feeds
      {"a  b c d", 76, "a b c d"},
      {"ab cd  ef gh", 5, "ab cd|ef gh"},
      {"a b\nc d", 76, "a b#c d"},
      {" a b c", 76, "a b c"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.expected, fill(c.text, c.width)) << '"' << c.text << "\" width " << c.width;
  }
}

TEST(FillTextTest, FindsEachWordEndWhereverItFallsInLongText) {
  for (size_t k = 1; k <= 20; ++k) {
    const std::string word(k, 'x');
    // Bytes above 0x7F and control characters other than the line feed and
    // the tab belong to words.
    const std::string tail = "\xA0\x80\x01w\x7f\x1f end";
    EXPECT_EQ(word + " " + tail, fill((word + "  " + tail).c_str(), 76)) << k;
    EXPECT_EQ(word + "|yyy#z", fill((word + " yyy\nz").c_str(), static_cast<int>(k))) << k;
  }
}

TEST(FillTextTest, FillIntoAndTranslateIntoAppend) {
  std::string out = "kept ";
  fill_into(&out, "a  b", "|", "#", 76, 0);
  EXPECT_EQ("kept a b", out);
  const char_subst table[] = {{'a', "A"}};
  translate_into(&out, "xa", subst_map(table, 1));
  EXPECT_EQ("kept a bxA", out);
}

TEST(FillTextTest, OffsetUsesPartOfFirstLine) {
  EXPECT_EQ("ab|cd ef", fill("ab cd ef", 5, 2));
  // The offset holds the line's first columns: a word that does not fit
  // after them goes to the next line, and tab stops count them.
  EXPECT_EQ("|abcdef", fill("abcdef", 5, 2));
  EXPECT_EQ("a    b", fill("a\tb", 76, 3));
}

TEST(FillTextTest, LongTextKeepsEveryWord) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "word ";
  std::string out = fill(text.c_str(), 76);
  std::string expected_line = "word";
  for (int i = 1; i < 15; ++i) expected_line += " word";  // 74 characters
  EXPECT_EQ(expected_line + "|", out.substr(0, expected_line.size() + 1));
  size_t words = 0;
  for (size_t p = out.find("word"); p != std::string::npos; p = out.find("word", p + 1)) ++words;
  EXPECT_EQ(5000u, words);
}

const char_subst sorted_table[] = {
    {0x1F, ""}, {'b', "BEE"}, {'c', nullptr}, {0xE4, "\x84"},
};

TEST(TranslateCharsTest, ReplacesDeletesAndCopies) {
  EXPECT_EQ("aBEEc\x84!", translate("a\x1f" "bc\u00e4!", sorted_table, 4));
  EXPECT_EQ("", translate("", sorted_table, 4));
  EXPECT_EQ("plain", translate("plain", sorted_table, 4));
  EXPECT_EQ("bb", translate("bb", sorted_table, 0));
}

TEST(TranslateCharsTest, ReplacesAtEveryPlaceOfALongText) {
  for (size_t at = 0; at < 20; ++at) {
    std::string text(20, 'x');
    text[at] = 'b';
    std::string expected = text.substr(0, at) + "BEE" + text.substr(at + 1);
    EXPECT_EQ(expected, translate(text.c_str(), sorted_table, 4)) << at;
  }
}

TEST(TranslateCharsTest, EntryOutOfOrderFollowsBinarySearch) {
  // Search for 'a' probes 'z' (middle), goes low, finds 'a'; search for 'z'
  // probes 'z' at once; search for 'm' probes 'z', goes low to 'a', then
  // high past it: the out-of-order 'm' at the end is never reached.
  const char_subst unsorted[] = {{'a', "1"}, {'z', "2"}, {'m', "3"}};
  EXPECT_EQ("12m", translate("azm", unsorted, 3));
}

TEST(CompareTest, FoldsAsciiLettersOnly) {
  EXPECT_EQ(0, cmp_nocase("Appendix", "APPENDIX"));
  EXPECT_NE(0, cmp_nocase("Appendix", "Appendix "));
  EXPECT_NE(0, cmp_nocase("\xc4", "\xe4"));  // no folding beyond ASCII
  EXPECT_NE(0, cmp_nocase("[", "{"));
  EXPECT_EQ(0, cmp_nocase("", ""));
  EXPECT_EQ(0, cmp_nocase_n("section", "Section 2 Results", 7));
  EXPECT_NE(0, cmp_nocase_n("section", "sect", 7));
  EXPECT_EQ(0, cmp_nocase_n("sect", "SECT", 7));  // both end at the same place
  EXPECT_EQ(0, cmp_nocase_n("abc", "xyz", 0));
}

struct heading_step {
  const char *text;
  int level;
  int counters[4];
  int end;  // characters consumed when level is not -1
};

void run_headings(section_counters record, const std::vector<heading_step> &steps) {
  for (const auto &s : steps) {
    const char *end = nullptr;
    EXPECT_EQ(s.level, parse_section_number(s.text, &record, &end)) << s.text;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.counters[i], record.counters[i]) << s.text << " " << i;
    if (s.level != -1) {
      EXPECT_EQ(s.end, end - s.text) << s.text;
    }
  }
}

TEST(SectionNumberTest, FollowsTheCounters) {
  run_headings({0, {-1, -1, -1, -1}}, {
                                          {"3.1 Title", 1, {3, 1, 0, 0}, 3},
                                          {"3.2 Next", 1, {3, 2, 0, 0}, 3},
                                          {"3.2. Again", 1, {3, 2, 0, 0}, 4},
                                          {"4 Next", 0, {4, 0, 0, 0}, 1},
                                          {"6 Skip", -1, {4, 0, 0, 0}, 0},
                                          {"Title", -1, {4, 0, 0, 0}, 0},
                                          {"5.Methods", 0, {5, 0, 0, 0}, 2},
                                          {"5.1.1.1.9 Deep", 3, {5, 1, 1, 1}, 9},
                                          {"5x", 0, {5, 1, 1, 1}, 1},
                                      });
}

TEST(SectionNumberTest, RejectsWithoutUndoingEarlierComponents) {
  run_headings({0, {-1, -1, -1, -1}}, {
                                          {"3.2 Title", -1, {3, 0, 0, 0}, 0},
                                          {"150 Big", -1, {3, 0, 0, 0}, 0},
                                      });
  run_headings({0, {-1, -1, -1, -1}}, {{"150 Big", -1, {-1, -1, -1, -1}, 0},
                                       {"100 Top", 0, {100, 0, 0, 0}, 3}});
  run_headings({1, {-1, -1, -1, -1}}, {{"2.1", 2, {-1, 2, 1, 0}, 3}});
}

TEST(SectionNumberTest, OverlongDigitRunMatchesNoCounter) {
  // 2^32 + 3 would wrap to 3 in 32 bits and match "continue with 3".
  run_headings({0, {2, 0, 0, 0}}, {
                                      {"4294967299 Wrapped", -1, {2, 0, 0, 0}, 0},
                                      {"99999999999999999999999 Huge", -1, {2, 0, 0, 0}, 0},
                                      {"3 Next", 0, {3, 0, 0, 0}, 1},
                                  });
}

TEST(NumberLayoutTest, Shapes) {
  struct {
    const char *text;
    number_shape shape;
  } cases[] = {
      {"-12.50", {3, 2, 4, 1}}, {"12", {2, 0, 3, 0}}, {"-3", {2, 0, 3, 1}},
      {"+0.5", {2, 1, 3, 1}},   {"-.5", {1, 1, 2, 1}}, {"7.", {1, 0, 2, 0}},
  };
  for (const auto &c : cases) {
    number_shape s = number_layout(c.text);
    EXPECT_EQ(c.shape.lead, s.lead) << c.text;
    EXPECT_EQ(c.shape.frac, s.frac) << c.text;
    EXPECT_EQ(c.shape.point, s.point) << c.text;
    EXPECT_EQ(c.shape.has_sign, s.has_sign) << c.text;
  }
  for (const char *text : {"", " 12", ".5", "1.2.3", "1,5", "1e3", "-", "+.", "12 "}) {
    EXPECT_EQ(-1, number_layout(text).point) << '"' << text << '"';
  }
}

TEST(ColumnSummaryTest, Summaries) {
  struct {
    std::vector<const char *> cells;
    column_format expected;
  } cases[] = {
      {{nullptr, nullptr}, {0, -1, 0, ALIGN_LEFT}},
      {{}, {0, -1, 0, ALIGN_LEFT}},
      {{"1.25", "100", "n/a"}, {6, 4, 0, ALIGN_LEFT}},
      {{"1.5", "10", "100.25"}, {6, 4, 0, ALIGN_LEFT}},
      {{"12", "ab", nullptr}, {2, -1, 0, ALIGN_LEFT}},         // a tie makes a text column
      {{"-1", "+2", "x"}, {2, 3, 1, ALIGN_LEFT}},
      {{"7.", "8."}, {2, 2, 0, ALIGN_LEFT}},                    // point but no fraction
      {{"line one\nline two!"}, {9, -1, 0, ALIGN_LEFT}},        // the longest line
      {{" left  text  "}, {13, -1, 0, ALIGN_CENTRE}},
      {{"x  "}, {3, -1, 0, ALIGN_LEFT}},
      {{"   x"}, {4, -1, 0, ALIGN_RIGHT}},
      {{"x "}, {2, -1, 0, ALIGN_LEFT}},
      {{"x  ", " y ", "  z"}, {3, -1, 0, ALIGN_RIGHT}},          // the last hint wins
      {{"a", " y ", "b", "   "}, {3, -1, 0, ALIGN_CENTRE}},      // spaces only give none
      {{"   x", " \x7f", "  z"}, {4, -1, 0, ALIGN_RIGHT}},       // 0x7F stops later hints
      {{"  \x7fz", "  z"}, {4, -1, 0, ALIGN_LEFT}},
      {{"\t\tx"}, {3, -1, 0, ALIGN_RIGHT}},                    // tabs count as spaces
  };
  for (const auto &c : cases) {
    column_summary summary(ENCODING_8BIT);
    for (const char *text : c.cells) {
      if (text != nullptr) summary.add(text);
    }
    column_format f = summary.format();
    std::string name = c.cells.empty() || c.cells[0] == nullptr ? "(null)" : c.cells[0];
    EXPECT_EQ(c.expected.width, f.width) << name;
    EXPECT_EQ(c.expected.point, f.point) << name;
    EXPECT_EQ(c.expected.has_sign, f.has_sign) << name;
    EXPECT_EQ(c.expected.align, f.align) << name;
  }
}

// Widths count what the texts' encoding makes a column, whatever the output
// encoding: a byte in 8-bit text, a character (or two for a wide one) in
// UTF-8 text.
TEST(ColumnSummaryTest, WidthsFollowTheTextsEncoding) {
  const char *cell = "\u0416\u00E9\u4E2D";  // Zhe, e acute, a Chinese character
  for (output_encoding encoding : {ENCODING_8BIT, ENCODING_UTF8}) {
    column_summary summary(encoding);
    summary.add(cell);
    EXPECT_EQ(encoding == ENCODING_8BIT ? 7 : 4, summary.format().width);
  }
}

}  // namespace
