// Equation merging and the field-paragraph filter, as token sequences.
#include "tokens/read_token.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tokens/eq_scan.h"
#include "tokens/field_paragraph.h"
#include "tokens/token_reader.h"
#include "token_script.h"

namespace {

using token_script::drain;
using token_script::pipeline;

struct scan_case {
  const char *text;
  long expected;
};

TEST(EqScanTest, TailEndCoversOperatorGroupsUpToTheLastOperand) {
  const scan_case cases[] = {
      {"= 5 and more", 3},
      {"+ (a + b) c", 9},       // spaces inside parentheses belong to the operand
      {"  + 1", 5},             // leading whitespace counts
      {"= a = b c", 7},         // several groups
      {"+", 1},                 // an operator with an empty operand
      {"+ (a b", 6},            // an unclosed parenthesis runs to the end
      {"x + 1", 0},
      {"", 0},
      {"\x95+1", 0},            // no byte above 127 is whitespace
  };
  for (const scan_case &c : cases) EXPECT_EQ(c.expected, eq_tail_end(c.text)) << c.text;
}

TEST(EqScanTest, HeadStartFindsTheWhitespaceBeforeTheFirstOperand) {
  const scan_case cases[] = {
      {"where x = ", 5},
      {"a + b = ", 0},          // the operands reach back to the start
      {"(a + b) =", 0},
      {"say (a + b) =", 3},
      {"x  y =", 2},
      {"=", 0},
      {"  ", 0},
      {" ", 0},
      {"x y", 2},               // no operator at the end: length - 1
      {"", -1},
  };
  for (const scan_case &c : cases) {
    EXPECT_EQ(c.expected, eq_head_start(c.text, static_cast<long>(std::string(c.text).size())))
        << c.text;
  }
}

struct stream_case {
  const char *script;
  const char *expected;
};

std::string read_all(const char *script, token *(*next)(token_reader *)) {
  pipeline p(script);
  return drain([&] { return next(&p.reader); });
}

TEST(ReadTokenTest, MovesArithmeticIntoEquationFields) {
  const stream_case cases[] = {
      {"where x = {eq \\f(1,2)}|", "P[where] C[eq  x = \\f(1,2)] /C P[] /P"},
      {"a + b = {eq A}|", "P[] C[eq a + b = A] /C P[] /P"},
      {"={eq A}|", "P[=] C[eq A] /C P[] /P"},
      {"  {eq A}|", "P[] C[eq   A] /C P[] /P"},
      {" {eq A}|", "P[ ] C[eq A] /C P[] /P"},
      {"x y {eq A}|", "P[x y ] C[eq A] /C P[] /P"},
      {"{eq A}= 5 and more|", "C[eq A= 5] /C P[ and more] /P"},
      {"{eq A}+ (a + b) c|", "C[eq A+ (a + b)] /C P[ c] /P"},
      {"{eq A}+ 1|", "C[eq A+ 1] /C /P"},
      {"{eq A}{eq B}{eq C}|", "C[eq ABC] /C P[] /P"},
      {"{eq A}  {eq B}|", "C[eq A] /C P[] C[eq   B] /C P[] /P"},
      {"x = {EQ A}+ 1|", "P[x = ] C[EQ A] /C P[+ 1] /P"},
      {"x = {eq A} + 1 + {eq B} + y|", "P[] C[eq x = A + 1 + B + y] /C /P"},
      // A field that is not an equation keeps its neighbours apart.
      {"{eq A}{tc B}+ 1|", "C[eq A] /C C[tc B] /C P[+ 1] /P"},
  };
  for (const stream_case &c : cases) EXPECT_EQ(c.expected, read_all(c.script, read_token)) << c.script;
}

TEST(ReadTokenTest, ReportsAFieldWithoutItsEndTokenAndGoesOn) {
  pipeline p("");
  p.reader.raw_queue.append(new_token(TOK_CODE, 0, "eq A"));
  p.reader.raw_queue.append(new_token(TOK_PARAGRAPH, 0, "+ 1"));
  p.reader.raw_queue.append(new_token(TOK_PARAGRAPH, 1, nullptr));
  testing::internal::CaptureStderr();
  std::string tokens = drain([&] { return read_token(&p.reader); });
  EXPECT_EQ("Unexpected value of nntok: type 1 end 0\n", testing::internal::GetCapturedStderr());
  EXPECT_EQ("C[eq A] P[+ 1] /P", tokens);
}

TEST(UnwrapFieldParagraphTest, DissolvesParagraphsOfFieldsAndAtMostTwoCharacters) {
  const stream_case cases[] = {
      {"x = {eq A}|", "C[eq x = A] /C"},
      {"ab{tc A}|", "C[tc A] /C"},
      {"abc{tc A}|", "P[abc] C[tc A] /C P[] /P"},
      {"{eq A}|", "C[eq A] /C P[] /P"},
      {"{eq A}+ 1|", "C[eq A+ 1] /C /P"},
      {"a{tc A}b{tc B}|", "C[tc A] /C C[tc B] /C"},
      // Only a paragraph's first run is examined: a later run stays.
      {"Some text{tc A}a{tc B}|", "P[Some text] C[tc A] /C P[a] C[tc B] /C P[] /P"},
      // So does a field's result, also at the paragraph's start.
      {"{PAGE \x14" "1}{tc A}|", "C[PAGE ] /C P[1] C[tc A] /C P[] /P"},
      // Document order is kept, also for the token read past the examination.
      {"ab{tc A}cdef{tc B}|", "P[ab] C[tc A] /C P[cdef] C[tc B] /C P[] /P"},
      // A break is counted as text and ends the examination.
      {"a#{tc A}|", "P[a] B[\\x08] C[tc A] /C P[] /P"},
  };
  for (const stream_case &c : cases) {
    EXPECT_EQ(c.expected, read_all(c.script, unwrap_field_paragraph)) << c.script;
  }
}

TEST(UnwrapFieldParagraphTest, FieldsOfADissolvedParagraphMergeWithNothingAfterIt) {
  const stream_case cases[] = {
      {"x = {eq A}|{eq B}|", "C[eq x = A] /C C[eq B] /C P[] /P"},
      {"x = {eq A}|+ 3 apples|", "C[eq x = A] /C P[+ 3 apples] /P"},
      {"x{eq A}y{eq B}|", "C[eq A] /C C[eq B] /C"},
  };
  for (const stream_case &c : cases) {
    EXPECT_EQ(c.expected, read_all(c.script, unwrap_field_paragraph)) << c.script;
  }
}

// Inputs that would take quadratic time if merged texts were copied whole
// or examined tokens examined again; the test timeout only catches a hang.
TEST(MergeHostileInputTest, HugeParagraphsOfFieldsAndRunsFinish) {
  const int n = 1000000;
  struct hostile_case {
    std::string piece;   // repeated n times, then the paragraph end
    std::string tail;
    long tokens;         // tokens delivered, document end included
    long longest_text;
  };
  const hostile_case cases[] = {
      {"{eq x}", "|", 5, 3 + n},                   // adjacent equation fields
      {"{eq x}+1", "|", 4, 3 + 3L * n},            // runs of arithmetic between them
      {"a{tc x}", "|", 3L * n + 3, 20},            // short runs between other fields
      {"= a b ={eq x}", "abcd|", 3L * n + 3, 20},  // runs that merging empties
  };
  for (const hostile_case &c : cases) {
    std::string script;
    script.reserve(c.piece.size() * n + c.tail.size());
    for (int i = 0; i < n; ++i) script += c.piece;
    script += c.tail;
    pipeline p(script);
    long tokens = 0;
    long longest = 0;
    while (token *t = get_token(&p.reader)) {
      ++tokens;
      if (t->owned && t->text != nullptr) longest = std::max<long>(longest, std::strlen(t->text));
      release_token(t);
    }
    EXPECT_EQ(c.tokens, tokens) << c.piece;
    EXPECT_EQ(c.longest_text, longest) << c.piece;
  }
}

}  // namespace
