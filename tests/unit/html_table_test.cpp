#include "html/html_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Calls print(out) with a temporary file and returns what it wrote.
template <class Print>
std::string written(Print print) {
  FILE *out = std::tmpfile();
  print(out);
  std::string result;
  std::rewind(out);
  for (int c; (c = std::fgetc(out)) != EOF;) result += static_cast<char>(c);
  std::fclose(out);
  return result;
}

TEST(HtmlTableTest, TableWithoutRowsOrColumnsIsIgnored) {
  const int sizes[][2] = {{0, 2}, {2, 0}, {0, 0}};
  for (const auto &size : sizes) {
    html_table table(size[0], size[1]);
    EXPECT_EQ("[empty tabel ignored]\n", written([&](FILE *out) { table.print_table(76, out); }))
        << size[0] << "x" << size[1];
  }
}

TEST(HtmlTableTest, CellsAreEscapedAndNeverSetCellsEmpty) {
  html_table table(3, 1);
  table.set_cell(0, 0, "a<b & c");
  table.set_cell(2, 0, "1.5");
  EXPECT_EQ("<TABLE BORDER=1>\n<TR><TD>a&lt;b &amp; c </TD> <TD> </TD> <TD>1.5 </TD></TR>\n</TABLE>\n",
            written([&](FILE *out) { table.print_table(76, out); }));
}

// The closing row tag goes before the row's last line feed, also when the
// row is broken between every two words.
TEST(HtmlTableTest, RowEndsWithOneClosingTagAtAnyWidth) {
  html_table table(1, 1);
  table.set_cell(0, 0, "x");
  EXPECT_EQ("<TABLE BORDER=1>\n<TR><TD>x\n</TD>\n</TR>\n</TABLE>\n",
            written([&](FILE *out) { table.print_table(0, out); }));
}

TEST(HtmlTableTest, UnknownAlignmentLeavesTheCellEmpty) {
  const cell_layout cells[] = {{{1, -1, 0, ALIGN_LEFT}, "a"}, {{1, -1, 0, 7}, "b"}};
  testing::internal::CaptureStderr();
  EXPECT_EQ("<TR><TD>a </TD> <TD> </TD></TR>\n",
            written([&](FILE *out) { html_table::basic_print_row(2, cells, 76, out); }));
  EXPECT_EQ("basic_print_row: Invalid alignment\n", testing::internal::GetCapturedStderr());
}

}  // namespace
