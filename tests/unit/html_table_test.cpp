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

// A table nested in a cell is a table element of its own inside the cell,
// between the cell's escaped texts.
TEST(HtmlTableTest, NestedTableIsAnElementInItsCell) {
  html_table table(1, 1);
  table.set_cell(0, 0, "a&b\n\x1C" "1\x1B" "<2>\x1B\x1A\x19" "c");
  EXPECT_EQ("<TABLE BORDER=1>\n<TR><TD>a&amp;b<BR>\n<TABLE BORDER=1>\n"
            "<TR><TD>1 </TD> <TD>&lt;2&gt; </TD> </TR>\n</TABLE>\nc </TD></TR>\n</TABLE>\n",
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

// Each row goes out when it ends, the start tag before the first; rows
// that never ended are written empty when the table ends, and cells of a
// row beyond the table are reported and dropped.
TEST(HtmlTableTest, RowsAreWrittenAsTheyEnd) {
  html_table table(2, 3);
  testing::internal::CaptureStderr();
  std::string first = written([&](FILE *out) {
    table.set_cell(0, 0, "a");
    table.set_cell(1, 0, "b");
    table.end_row(0, 76, out);
  });
  EXPECT_EQ("<TABLE BORDER=1>\n<TR><TD>a </TD> <TD>b </TD></TR>\n", first);
  std::string rest = written([&](FILE *out) {
    table.set_cell(1, 1, "c");
    table.end_row(1, 76, out);
    table.set_cell(0, 3, "x");
    table.print_table(76, out);
  });
  EXPECT_EQ("<TR><TD> </TD> <TD>c </TD></TR>\n<TR><TD> </TD> <TD> </TD></TR>\n</TABLE>\n", rest);
  EXPECT_EQ("Invalid request to set 0,3 in 2x3 table (value x)\n",
            testing::internal::GetCapturedStderr());
}

}  // namespace
