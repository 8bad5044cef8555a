/*
 * Tests the plain-text output format by running token streams through a copy of `text_format` at a
 * chosen width and flag set. Paragraphs are filled to the width. List items are indented 4 columns
 * per nesting level, with their labels right-aligned before that margin. Group headings become
 * unfilled lines ending in a colon, and page breaks appear only when their flag is set. Characters
 * are substituted through the format's table, and a last check looks up every table entry through
 * the map.
 */
#include "text/text_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "format_run.h"

namespace {

// Document tokens carry text, yet the cases expect them to write nothing.
const tok doc_start = {TOK_DOCUMENT, 0, "Converted by quillo"};
const tok doc_end = {TOK_DOCUMENT, 1, "End of quillo output"};
const tok para_end = {TOK_PARAGRAPH, 1, nullptr};
const tok item_end = {TOK_ITEM, 1, nullptr};

// In these helpers the `end` field is 0 for a start token and 1 for an end token.
tok para(const char *text) { return {TOK_PARAGRAPH, 0, text}; }
tok item(const char *label) { return {TOK_ITEM, 0, label}; }
tok list(int end) { return {TOK_LIST, end, "enumerate"}; }

// The plain-text output for the tokens at the given width and flags.
std::string convert(const std::vector<tok> &tokens, int width = 76, unsigned flags = 0) {
  // Width and flags are set on a copy, so the shared `text_format` is never changed.
  output_format format = text_format;
  format.width = width;
  format.flags = flags;
  return run_format(format, tokens);
}

// n words "wNN" (3 characters each) separated by spaces.
std::string words(int n) {
  std::string s;
  // Each word is "w" plus two digits (10 to 99), so n words take 4n - 1 characters: 40 words take
  // 159 and 19 words take 75.
  for (int i = 0; i < n; ++i) s += (i ? " w" : "w") + std::to_string(10 + i % 90);
  return s;
}

TEST(TextFormatTest, ParagraphsFilledAndIndented) {
  std::string text = words(40);  // 159 characters
  // 19 words (75 characters) fit in 76 columns; 18 (71) in 72.
  std::string line76 = words(19), line72 = words(18);
  std::string out = convert({doc_start, para(text.c_str()), para_end, doc_end});
  // The first line holds w10 to w28, and the second line starts with w29.
  ASSERT_EQ(0u, out.find(line76 + "\nw29 "));
  // A paragraph ends with an empty line.
  EXPECT_EQ("\n\n", out.substr(out.size() - 2));
  for (size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 76u);
  }

  // The list's 4-column margin leaves 72 columns, so 18 words (w10 to w27) fit on the first line
  // and the next line is indented 4 spaces before w28.
  std::string listed = convert({list(0), item("1."), para(text.c_str()), para_end, item_end, list(1)});
  EXPECT_EQ(0u, listed.find("\n 1. " + line72 + "\n    w28"));
  // Starting at 1 skips the line feed written when the list opens.
  for (size_t start = 1, end; (end = listed.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 76u);
  }
}

TEST(TextFormatTest, Cases) {
  // In the expected strings, the first level writes " 1. " or "  - " (label right-aligned into 3
  // columns, then a space), and a nested level shifts this by 4 columns: "      o ".
  struct {
    const char *name;
    std::vector<tok> tokens;
    int width;
    unsigned flags;
    std::string expected;
  } cases[] = {
      {"document and fields leave no trace",
       {doc_start, {TOK_CODE, 0, "eq \\f(1,2)"}, {TOK_CODE, 1, nullptr}, doc_end},
       76, 0, ""},
      {"a group heading is a line of its own with a colon, not filled",
       {para("body"), para_end, {TOK_GROUP, 0, "Headers and \u201C" "footers\u201D"}, para("head"), para_end},
       5, 0, "body\n\nHeaders and \"footers\":\n\nhead\n\n"},
      {"the runs of a paragraph are one paragraph",
       {para("one "), {TOK_CODE, 0, "tc x"}, {TOK_CODE, 1, nullptr}, para("two"), para_end},
       8, 0, "one two\n\n"},
      {"a paragraph without its end token ends at the next structure",
       {para("one"), list(0), item("-"), para("two"), item_end, list(1), para("three"), doc_end},
       76, 0, "one\n\n\n  - two\n\nthree\n\n"},
      {"items in a list",
       {list(0), item("1."), para("first"), para_end, item_end, item("2."), para("second"),
        para_end, item_end, list(1), para("after"), para_end},
       76, 0, "\n 1. first\n\n\n 2. second\n\nafter\n\n"},
      {"nested list with substituted bullet",
       {list(0), item("1."), para("a"), para_end, list(0), item("\u2022"), para("b"), para_end,
        item_end, list(1), item_end, list(1)},
       76, 0, "\n 1. a\n\n\n      o b\n\n"},
      {"label longer than the indentation overruns the width",
       {list(0), item("(iii)"), para("aaa bb c"), para_end, item_end, list(1)},
       10, 0, "\n(iii) aaa bb\n    c\n\n"},
      {"width 0: one line, bare line feeds",
       {list(0), item("-"), para("a long line\nnext"), para_end, item_end, list(1)},
       0, 0, "\n  - a long line\nnext\n\n"},
      {"empty paragraph",
       {list(0), para(""), para_end, list(1), para(""), para_end},
       76, 0, "    \n\n\n\n"},
      {"empty paragraph after a label",
       {list(0), item("a)"), para(""), para_end, item_end, list(1)},
       76, 0, "\n a) \n\n"},
      {"unbalanced list end keeps the margin",
       {list(1), para("a b"), para_end, list(0), para("c"), para_end},
       76, 0, "a b\n\n    c\n\n"},
      {"page break only when wanted", {{TOK_BREAK, 0, "\x08"}, {TOK_BREAK, 0, "\x09"}}, 76, 0, ""},
      {"page break written", {{TOK_BREAK, 0, "\x08"}, {TOK_BREAK, 0, "\x09"}}, 76, FLAG_PAGE_BREAKS, "\f"},
      {"characters", {para("\x1f" "a\x7f\u2026\u00e4\u00e9\u00c4\u201Cq\u201D x\u2013y \u00a9"), para_end}, 76, 0,
       "a...\x84\xe9\x8e\"q\" x-y (c)\n\n"},
  };
  // Each case's name is printed when it fails, so the failing case can be identified.
  for (const auto &c : cases) {
    EXPECT_EQ(c.expected, convert(c.tokens, c.width, c.flags)) << c.name;
  }
}

TEST(TextFormatTest, EveryTableEntryIsFound) {
  // Each code point is encoded as UTF-8 and passed through `text_char_map`; the expected
  // replacement shows the map's lookup reaches every entry in `text_chars`.
  for (const char_subst &entry : text_chars) {
    const std::string text = utf8(entry.code);
    std::string out;
    translate_into(&out, text.c_str(), text_char_map);
    EXPECT_EQ(entry.replacement, out) << int(entry.code);
  }
}

}  // namespace
