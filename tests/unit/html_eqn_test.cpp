#include "html/html_eqn.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "format/cvt_eqn.h"

namespace {

// Converts the whole of text as a top-level equation.
std::string convert(const char *text, int multiline = 0) {
  std::string result;
  html_cvt_eqn(&result, text, text + std::strlen(text), multiline);
  return result;
}

struct eqn_case {
  const char *input;
  int multiline;
  const char *expected;
};

TEST(HtmlCvtEqnTest, ConvertsCharactersRunsAndCommands) {
  const eqn_case cases[] = {
      {"x*y", 0, "\\text{x}  * \\text{y} "},
      {"a_b", 0, "\\text{a\\_b} "},
      {"1_2", 0, "1_2"},
      {"\\(x\\)", 0, " (\\text{x}  )"},
      {"\\F(a,b)", 0, " \\text{a}  / \\text{b}  "},
      {"\\F(1,2)", 0, " 1 / 2 "},
      {"\\F(a,b)+c", 0, " \\text{a}  / \\text{b}  +\\text{c} "},
      {"\\s(2)", 0, "<TT> \\backslash s</TT> (2)<TT> "},
      {"\\f(1,2)", 0, "<TT> \\backslash f</TT> (1,2)<TT> "},
      {"\\s\\up5(2)", 0,
       "<TT> \\backslash s</TT> <TT> \\backslash u</TT> \\text{p} 5(2)<TT> <TT> "},
      {"\\{", 0, "<TT> \\backslash {</TT> <TT> "},
      // the argument ends at a comma or an unmatched ")", which is not written
      {"\\s(1),2", 0, "<TT> \\backslash s</TT> (1)<TT> 2"},
      {"x^2", 0, "\\text{x\\^} 2"},
      {"2 apples", 0, "\\text{2 apples} "},
      {"3.5 kg", 0, "\\text{3.5 kg} "},
      {"3.5+x", 0, "3.5+\\text{x} "},
      {"a = b", 0, "\\text{a} =\\text{b} "},
      {"a = b", 1, "\\text{a}  &amp; = &amp; \\text{b} "},
      {"1\n2", 1, "1 \\\\\n2"},
      {"1\n2", 0, "12"},
  };
  for (const eqn_case &c : cases)
    EXPECT_EQ(c.expected, convert(c.input, c.multiline)) << c.input << " multiline " << c.multiline;
}

// A capital F followed by "(" with a first argument that closes is a
// fraction; anything else after a backslash is shown as it stands.
TEST(HtmlCvtEqnTest, FractionNeedsCapitalFParenthesisAndClosedFirstArgument) {
  const eqn_case cases[] = {
      {"\\f(a,b)", 0, "<TT> \\backslash f</TT> (\\text{a} ,\\text{b} )<TT> "},
      {"\\F x", 0, "<TT> \\backslash F</TT> \\text{x} <TT> "},
      // the backslash in the first argument makes it run to the end; inside,
      // the comma ends the argument of \r and is not written
      {"\\F(\\r(2),3)", 0,
       "<TT> \\backslash F</TT> (<TT> \\backslash r</TT> (2)<TT> 3)<TT> "},
      // second argument not closed: nothing for the fraction, and the end
      {"x\\F(a,b", 0, "\\text{x} "},
  };
  for (const eqn_case &c : cases) EXPECT_EQ(c.expected, convert(c.input, c.multiline)) << c.input;
}

TEST(HtmlCvtEqnTest, BackslashAtEndReportsAndKeepsWhatWasConverted) {
  testing::internal::CaptureStderr();
  EXPECT_EQ("\\text{x} +", convert("x+\\"));
  EXPECT_EQ("Bug: cvt_eqn as \\0\n", testing::internal::GetCapturedStderr());
}

// Document text never becomes markup: only the <TT> tags are generated.
TEST(HtmlCvtEqnTest, WritesAmpersandAndAngleBracketsAsEntities) {
  EXPECT_EQ("<TT> \\backslash s</TT> (&lt;\\text{b} &gt;)<TT> ", convert("\\s(<b>)"));
  EXPECT_EQ("<TT> \\backslash &lt;</TT> \\text{script} &gt;<TT> ", convert("\\<script>"));
  EXPECT_EQ("\\text{a} &amp;\\text{b} &lt;\\text{c} ", convert("a&b<c"));
  EXPECT_EQ(" &amp; &gt; &amp; ", convert(">", 1));
}

// Only [start, end) is converted, though argument scanning may look on to
// the end of the whole text.
TEST(HtmlCvtEqnTest, ConvertsOnlyTheGivenRange) {
  const char *text = "a+b,c";
  std::string result;
  html_cvt_eqn(&result, text, text + 3, 0);
  EXPECT_EQ("\\text{a} +\\text{b} ", result);
}

TEST(HtmlCvtEqnTest, NestingStopsAtTheDeepestLevelWithTheRestEscaped) {
  std::string input;
  for (int i = 0; i < 70; i++) input += "\\s";
  input += "(<x>)";
  std::string expected;
  for (int i = 0; i < max_eqn_depth; i++) expected += "<TT> \\backslash s</TT> ";
  for (int i = max_eqn_depth; i < 70; i++) expected += "\\s";
  expected += "(&lt;x&gt;)";
  for (int i = 0; i < max_eqn_depth; i++) expected += "<TT> ";
  EXPECT_EQ(expected, convert(input.c_str()));
}

// Malformed equations never read beyond the instruction text (checked by
// the sanitizer build): each ends at a NUL inside a scan.
TEST(HtmlCvtEqnTest, MalformedEquationsStayInsideTheText) {
  const char *inputs[] = {"\\", "\\F", "\\F(", "\\F(a", "\\F(a,", "\\s(", "\\s", "((\\", "5", "5.", "x ^"};
  testing::internal::CaptureStderr();
  for (const char *input : inputs) {
    std::string copy(input);  // an exactly sized allocation
    char *text = new char[copy.size() + 1];
    std::memcpy(text, copy.c_str(), copy.size() + 1);
    std::string result;
    html_cvt_eqn(&result, text, text + copy.size(), 0);
    delete[] text;
  }
  testing::internal::GetCapturedStderr();
}

}  // namespace
