/*
 * Checks two output-naming functions against case tables: derive_output_name, whose heap string
 * each case frees, and next_is_output, asked of each operand in one list.
 */
#include "driver/output_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(OutputNameTest, DerivedNames) {
  const struct {
    const char *input;
    const char *extension;
    const char *output;
  } cases[] = {
      {"report.doc", ".txt", "report.txt"},   {"report.DOC", ".txt", "report.txt"},
      {"report.Doc", ".tex", "report.tex"},   {"report", ".txt", "report.txt"},
      {".doc", ".txt", ".doc.txt"},           {"a.doc.doc", ".html", "a.doc.html"},
      {"dir.doc/x", ".txt", "dir.doc/x.txt"}, {"x.docx", ".txt", "x.docx.txt"},
      {"", ".txt", ".txt"},
  };
  for (const auto &c : cases) {
    char *name = derive_output_name(c.input, c.extension);
    ASSERT_NE(nullptr, name);
    EXPECT_STREQ(c.output, name) << c.input;
    std::free(name);
  }
}

TEST(OutputNameTest, WhichOperandNamesAnOutput) {
  const char *ops[] = {"a.doc", "out", "b.doc", "c.DOC", ".doc", "d", "-"};
  char *const *operands = const_cast<char *const *>(ops);
  // A 1 marks an operand whose next operand has no .doc suffix, ".doc" itself counting as none:
  // c.DOC before ".doc" gives 1, b.doc before c.DOC gives 0.
  const int expected[] = {1, 0, 0, 1, 1, 1, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(expected[i], next_is_output(operands, 7, i)) << i;
  EXPECT_EQ(0, next_is_output(operands, 1, 0));  // the last operand has no output
}

}  // namespace
