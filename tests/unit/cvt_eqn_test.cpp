/*
 * Tests cvt_eqn, which appends to a string the TeX form of equation text given as a begin and end
 * pointer, and arg_end, which finds where one command argument stops. Table cases compare output
 * for commands such as \f, \r and \b, for escaped characters, and for words collected into \text
 * runs, with multiline off and on. Malformed cases check the output and what reaches stderr, using
 * buffers exactly as long as the text. Depth tests check that nesting past max_eqn_depth is
 * written as plain escaped text, and that very deep input still returns.
 */
#include "format/cvt_eqn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "format/eqn_scan.h"

namespace {

// The end pointer excludes the terminating NUL. The result starts empty, so only what cvt_eqn
// appends is compared.
std::string convert(const std::string &text, int multiline = 0) {
  std::string r;
  cvt_eqn(&r, text.c_str(), text.c_str() + text.size(), multiline);
  return r;
}

// A command given the wrong number of arguments is written back literally in braces, with
// typewriter \text around each separator; \f(1,2,3) is one example. With multiline set, "="
// becomes an aligned " & = & " and a newline becomes " \\".
TEST(CvtEqnTest, ConvertsCharactersCommandsAndTextRuns) {
  struct {
    const char *text;
    int multiline;
    const char *expected;
  } cases[] = {
      {"\\f(1,2)", 0, "{1 \\over 2}"},
      {"\\F(1,2)", 0, "{1 \\over 2}"},
      {"\\r(2)", 0, "\\sqrt{2}"},
      {"\\r(3,x)", 0, "\\sqrt[3]{\\text{x} }"},
      {"\\b(a+b)", 0, "\\left(\\text{a} +\\text{b} \\right)"},
      {"\\l(x)", 0, "{\\text{x} }"},
      {"\\O(x)", 0, "\\smash{\\text{x} }"},
      {"\\b \\co2 (1)", 0, "\\left(1\\right)"},  // switches before "(" are skipped
      {"\\f(1,2,3)", 0, "{\\text{\\tt \\textbackslash f(}1\\text{\\tt ,}2\\text{\\tt ,}3\\text{\\tt )}} "},
      {"\\b(1,2)", 0, "{\\text{\\tt \\textbackslash b(}1\\text{\\tt ,}2\\text{\\tt )}} "},
      {"\\f(\\r(2),3)", 0, "{\\text{\\tt \\textbackslash f(}\\sqrt{2},3)\\text{\\it EOF}} "},
      {"\\d\\fo10(x)", 0, "{\\text{\\tt \\textbackslash d$\\backslash$fo10(}\\text{x} \\text{\\tt )}} "},
      {"a = b", 0, "\\text{a} =\\text{b} "},
      {"a = b", 1, "\\text{a}  & = & \\text{b} "},
      {"a<b>c", 0, "\\text{a} <\\text{b} >\\text{c} "},
      {"3.5 kg", 0, "\\text{3.5 kg} "},
      {"3.5+x", 0, "3.5+\\text{x} "},
      {"x+2", 0, "\\text{x} +2"},
      {"2 apples", 0, "\\text{2 apples} "},
      {"x^2", 0, "\\text{x\\textasciicircum{}} 2"},
      {"a b", 0, "\\text{a b} "},
      {"a_b c ", 0, "\\text{a\\_b c} "},
      {"1\n2", 1, "1 \\\\\n2"},
      {"1\n2", 0, "12"},
      {"a\nb", 1, "\\text{a b} "},
      {"2*3_4", 0, "2\\times 3\\hbox{\\_}4"},
      {"\\{x\\}", 0, " \\{\\text{x}  \\}"},
      {"(1,2)^3'", 0, "(1,2)\\text{\\textasciicircum}3'"},  // a caret is the document's own
      {"1^^=~\"\x7f", 0, "1\\text{\\textasciicircum}\\text{\\textasciicircum}=\\text{\\textasciitilde}\\text{\"}"},
      {"#$%&{}", 0, "\\#\\$\\%\\&\\{\\}"},
      {"1234567 8", 0, "12345678"},  // white space between numbers is dropped
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.expected, convert(c.text, c.multiline)) << c.text;
  }
}

// Of these cases, only the trailing lone backslash writes a message to stderr. Every unclosed
// command ends its literal copy with an italic EOF marker and a closing brace.
TEST(CvtEqnTest, MalformedEquationsStayInsideTheText) {
  struct {
    const char *text;
    const char *expected;
    const char *message;
  } cases[] = {
      {"x\\", "\\text{x} ", "cvt_eqn saw \\\\0\n"},
      {"\\b(x", "{\\text{\\tt \\textbackslash b(}\\text{x} \\text{\\it EOF}} ", ""},
      {"\\f(1,", "{\\text{\\tt \\textbackslash f(}1\\text{\\tt ,}\\text{\\it EOF}} ", ""},
      {"\\b", "{\\text{\\tt \\textbackslash b}} ", ""},
      {"\\ab x+1", "{\\text{\\tt \\textbackslash ab}} \\text{x} +1", ""},
      {"\\a \\b \\c", "{\\text{\\tt \\textbackslash a}} {\\text{\\tt \\textbackslash b}} "
                      "{\\text{\\tt \\textbackslash c}} ", ""},
      {"\\(", "{\\text{\\tt \\textbackslash (}\\text{\\it EOF}} ", ""},
      {"\\r(", "{\\text{\\tt \\textbackslash r(}\\text{\\it EOF}} ", ""},
  };
  for (const auto &c : cases) {
    // Each text lives in a buffer of its own length, so that the sanitizer
    // sees any read past the terminating NUL.
    std::unique_ptr<char[]> text(new char[std::strlen(c.text) + 1]);
    std::strcpy(text.get(), c.text);
    // Capture has to start before the call so that its message is collected. GetCapturedStderr
    // then ends the capture, which leaves the next case starting clean.
    testing::internal::CaptureStderr();
    std::string r;
    cvt_eqn(&r, text.get(), text.get() + std::strlen(c.text), 0);
    EXPECT_EQ(c.message, testing::internal::GetCapturedStderr()) << c.text;
    EXPECT_EQ(c.expected, r) << c.text;
  }
}

// Backslashes and braces from the document are escaped, as $\backslash$, {\{} and {\}}, so that
// "\input{x}" cannot become a live TeX command.
TEST(CvtEqnTest, DocumentTextFormsNoControlSequence) {
  EXPECT_EQ("{\\text{\\tt \\textbackslash d$\\backslash$input{\\{}x{\\}}(}1\\text{\\tt )}} ",
            convert("\\d\\input{x}(1)"));
}

// Each search restarts one character past the previous match, so overlapping matches count: "aaa"
// holds "aa" twice.
size_t count(const std::string &s, const std::string &what) {
  size_t n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// Each of the first max_eqn_depth levels of \x( opens an escaped literal that closes with the EOF
// marker. The 6 levels beyond the limit appear only as $\backslash$x( text just before y.
TEST(CvtEqnTest, NestingDeeperThanTheLimitIsWrittenEscaped) {
  std::string text;
  for (int i = 0; i < max_eqn_depth + 6; ++i) text += "\\x(";
  text += "y";
  std::string out = convert(text);
  EXPECT_EQ(size_t(max_eqn_depth), count(out, "{\\text{\\tt \\textbackslash x("));
  EXPECT_EQ(size_t(max_eqn_depth), count(out, "\\text{\\it EOF}} "));
  std::string rest;
  for (int i = 0; i < 6; ++i) rest += "$\\backslash$x(";
  EXPECT_NE(std::string::npos, out.find("x(}" + rest + "y\\text{\\it EOF}")) << out;
}

TEST(CvtEqnTest, HostileNestingFinishes) {
  // Bounded depth keeps the stack and the time small; a hang shows as a
  // test timeout.
  std::string text;
  // The input holds 200000 unclosed levels, yet only max_eqn_depth of them are opened as commands.
  for (int i = 0; i < 200000; ++i) text += "\\b(";
  std::string out = convert(text);
  EXPECT_EQ(size_t(max_eqn_depth), count(out, "{\\text{\\tt \\textbackslash b("));
}

// The end pointer lands on the comma or ")" that closes the argument at the top level, stepping
// over whole parenthesised groups. "(a,b),c" ends at 5, on the comma. "((" and "" end at the
// string's end.
TEST(ArgEndTest, EndsAtCommaCloseOrEnd) {
  struct {
    const char *text;
    size_t end;
  } cases[] = {
      {"a,b)", 1}, {"a)b", 1}, {"(a,b),c", 5}, {"(a))", 3}, {"a\\(,)", 5}, {"", 0}, {"((", 2},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.end, size_t(arg_end(c.text) - c.text)) << c.text;
  }
}

}  // namespace
