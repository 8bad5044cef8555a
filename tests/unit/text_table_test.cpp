/*
 * Tests plain-text tables. Cells are stored with range checks, per-column summaries set width,
 * decimal-point position and alignment, columns are narrowed to fit the page width, and rows are
 * printed padded with a separator after each cell. The token handlers are also tested: table, row
 * and cell tokens collect cells into a table that is printed when the table ends, including with a
 * differently shaped state type. Tables nested inside a cell are tested both split into parts and
 * flattened into lines.
 */
#include "text/text_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "format/inner_tables.h"
#include "text/text_format.h"

namespace {

// Output written by fn to a memory stream.
template <class Fn>
std::string capture(Fn fn) {
  // `open_memstream` grows its own buffer; `data` and `size` are final only after `fclose`, and
  // the caller then frees the buffer.
  char *data = nullptr;
  size_t size = 0;
  FILE *out = open_memstream(&data, &size);
  fn(out);
  std::fclose(out);
  std::string text(data, size);
  std::free(data);
  return text;
}

// A table of rows of cells (null: never set) printed at width.
std::string print(const std::vector<std::vector<const char *>> &rows, int width) {
  int ncols = 0;
  // The column count is taken from the longest row, so shorter rows leave their last cells unset.
  for (const auto &r : rows) ncols = r.size() > size_t(ncols) ? int(r.size()) : ncols;
  text_table table(ncols, static_cast<int>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t j = 0; j < rows[i].size(); ++j) {
      // Null entries are skipped so those cells stay unset rather than empty.
      if (rows[i][j] != nullptr) table.set_cell(int(j), int(i), rows[i][j]);
    }
  }
  return capture([&](FILE *out) { table.print_table(width, out); });
}

TEST(TextTableTest, Layouts) {
  const std::string w50(50, 'a'), w40(40, 'b');
  const std::string long_word(40, 'x');
  // Each cell is padded to its column width and followed by one space. In "two by two" the widths
  // are 3 and 2, giving "a" + 2 spaces + " " + "bb" + " ". In the 50/40 case, the 76-column width
  // minus 2 separators leaves 74. Narrowing removes 10 from the 50-wide column to reach 40, then
  // alternates between the two columns down to 37 each. Each text is one unbreakable word, so it
  // still prints at full length.
  struct {
    const char *name;
    std::vector<std::vector<const char *>> rows;
    int width;
    std::string expected;
  } cases[] = {
      {"two by two", {{"a", "bb"}, {"ccc", "d"}}, 76, "a   bb \nccc d  \n"},
      {"decimal points line up", {{"1.5"}, {"10"}, {"100.25"}}, 76, "  1.5  \n 10    \n100.25 \n"},
      {"signed numbers", {{"-1.5"}, {"+10"}, {"x"}}, 76, " -1.5 \n+10   \nx     \n"},
      {"last hint wins: right", {{"x  "}, {" y "}, {"  z"}}, 76, "  x \n  y \n  z \n"},
      {"only hint centres", {{"a"}, {" y "}}, 76, " a  \n y  \n"},
      {"no hint: left", {{"a"}, {"bbb"}}, 76, "a   \nbbb \n"},
      {"centre puts the odd space on the right", {{"abcd"}, {" b  "}}, 76, "abcd \n b   \n"},
      {"two-line cell pads the others",
       {{"line one\nline two", "z"}},
       76,
       "line one z \nline two   \n"},
      {"all-empty row writes nothing", {{"a", "b"}, {"", nullptr}, {"c", "d"}}, 76, "a b \nc d \n"},
      {"unset cells are blank", {{"a", nullptr}, {nullptr, "d"}}, 76, "a   \n  d \n"},
      {"empty table", {}, 76, "[empty tabel ignored]\n"},
      {"row without cells", {{}}, 76, "[empty tabel ignored]\n"},
      {"an overlong first word overruns its column on the first line",
       {{long_word.c_str(), "b c"}},
       10,
       long_word + " b c \n"},
      {"50 and 40 narrow to 37 and 37",
       {{w50.c_str(), w40.c_str()}},
       76,
       w50 + " " + w40 + " \n"},
  };
  for (const auto &c : cases) EXPECT_EQ(c.expected, print(c.rows, c.width)) << c.name;
}

TEST(TextTableTest, WrapsCellsAtNarrowedWidth) {
  // Columns of 50 and 40 characters of words narrow to 37 and 37 at width 76.
  std::string a, b;
  for (int i = 0; i < 10; ++i) a += "word ";  // 50
  for (int i = 0; i < 8; ++i) b += "text ";   // 40
  // Pads a cell's line to the narrowed width of 37 and adds the separator space.
  auto pad = [](std::string s) { return s + std::string(37 - s.size(), ' ') + " "; };
  // Seven "word" entries take 34 columns; an eighth would make 39, which exceeds 37.
  std::string row1 = pad("word word word word word word word") + pad("text text text text text text text");
  std::string row2 = pad("word word word") + pad("text");
  EXPECT_EQ(row1 + "\n" + row2 + "\n", print({{a.c_str(), b.c_str()}}, 76));
}

TEST(TextTableTest, TooNarrowTableIsReportedOnceAndPrinted) {
  testing::internal::CaptureStderr();
  // A width of 1 is less than the 2 separator columns, so every column is narrowed to 0 and the
  // message is printed once.
  std::string out = print({{"ab", "cd"}}, 1);
  EXPECT_EQ("Can not shrink overwidth table\n", testing::internal::GetCapturedStderr());
  // Every column at width 0: filling breaks between words, never before
  // the first.
  EXPECT_EQ("ab cd \n", out);
}

TEST(TextTableTest, OutOfRangeCellIsReportedAndDropped) {
  // The table is 3 columns by 2 rows, and cells are addressed as (column, row); each out-of-range
  // request below is reported and nothing is stored.
  text_table table(3, 2);
  testing::internal::CaptureStderr();
  table.set_cell(0, 2, "x");
  table.set_cell(3, 0, "y");
  table.set_cell(-1, 0, "z");
  EXPECT_EQ(
      "Invalid request to set 0,2 in 3x2 table (value x)\n"
      "Invalid request to set 3,0 in 3x2 table (value y)\n"
      "Invalid request to set -1,0 in 3x2 table (value z)\n",
      testing::internal::GetCapturedStderr());
  table.set_cell(1, 1, "first");
  // A later value for the same cell replaces the earlier one.
  table.set_cell(1, 1, "later");
  table.set_cell(0, 1, "a");
  // A cell that was never set reads as null.
  EXPECT_EQ(nullptr, table.cell(1, 0));
  EXPECT_STREQ("later", table.cell(1, 1));
  EXPECT_STREQ("a", table.cell(0, 1));  // walking back to an earlier column
}

TEST(TextTableTest, InvalidAlignmentDropsSegmentKeepsSeparator) {
  // Fields are {width, point, has_sign, align} and then the text. Alignment 7 drops the first
  // cell's text but keeps its separator, so the output is "|" followed by " c" right-aligned in 2
  // columns and "|".
  cell_layout cells[2] = {{{3, -1, 0, 7}, "ab"}, {{2, -1, 0, ALIGN_RIGHT}, "c"}};
  testing::internal::CaptureStderr();
  std::string out = capture([&](FILE *f) { basic_print_row(2, cells, '|', f); });
  EXPECT_EQ("basic_print_row: Invalid alignment\n", testing::internal::GetCapturedStderr());
  EXPECT_EQ("| c|\n", out);
}

// Narrowing as stated: one character at a time from the widest column, the
// leftmost among equals.
std::vector<int> narrow_stepwise(std::vector<int> widths, int width) {
  // The budget is the width minus one separator column per column.
  long total = 0;
  for (int w : widths) total += w;
  while (total > width - long(widths.size())) {
    int widest = -1;
    for (size_t j = 0; j < widths.size(); ++j) {
      // The strict > keeps the leftmost column when widths tie, and columns already at 0 are never
      // chosen.
      if (widths[j] > 0 && (widest < 0 || widths[j] > widths[widest])) widest = int(j);
    }
    // Every column is at 0, so nothing more can be removed.
    if (widest < 0) break;
    --widths[widest];
    --total;
  }
  return widths;
}

TEST(NarrowColumnsTest, MatchesStepwiseNarrowing) {
  // A fixed seed makes the 2000 random rounds repeatable.
  std::mt19937 random(301);
  for (int round = 0; round < 2000; ++round) {
    int ncols = 1 + int(random() % 8);
    std::vector<column_format> formats(ncols);
    std::vector<int> widths(ncols);
    for (int j = 0; j < ncols; ++j) {
      widths[j] = int(random() % 60);
      formats[j] = {widths[j], -1, 0, ALIGN_LEFT};
    }
    // The width is at least the column count, so the budget never goes below 0.
    int width = ncols + int(random() % 150);
    narrow_columns(ncols, formats.data(), width);
    std::vector<int> expected = narrow_stepwise(widths, width);
    for (int j = 0; j < ncols; ++j) ASSERT_EQ(expected[j], formats[j].width) << round << " " << j;
  }
}

// Runs tokens through a format's handlers, from begin to finish.
std::string run(const output_format &format, const std::vector<token *> &tokens) {
  std::string out = capture([&](FILE *f) {
    void *state = format.begin();
    for (token *t : tokens) {
      // Handlers are indexed by token type, and the end flag selects `on_end` over `on_start`.
      const handler_pair &pair = format.handlers[t->type];
      (t->end ? pair.on_end : pair.on_start)(t, &format, f, state);
    }
    format.finish(state);
  });
  // Tokens are released only after `finish` has run, since the handlers use them up to that point.
  for (token *t : tokens) release_token(t);
  return out;
}

std::vector<token *> table_tokens(long rows, int cols, const std::vector<std::vector<const char *>> &cells) {
  // The declared rows and columns are independent of the cells given, so tests can supply more
  // cells than the table holds.
  std::vector<token *> tokens = {new_table_token(0, rows, cols)};
  for (const auto &row : cells) {
    tokens.push_back(new_token(TOK_ROW, 0, nullptr));
    for (const char *text : row) {
      tokens.push_back(new_token(TOK_CELL, 0, text));
      tokens.push_back(new_token(TOK_CELL, 1, nullptr));
    }
    tokens.push_back(new_token(TOK_ROW, 1, nullptr));
  }
  tokens.push_back(new_table_token(1, rows, cols));
  return tokens;
}

TEST(TableHandlersTest, CollectAndPrintSubstitutedCells) {
  // ä is stored as 0x84 and the ellipsis as three dots, so the first
  // column is 4 wide.
  EXPECT_EQ("\x84    bb \nx... d  \n",
            run(text_format, table_tokens(2, 2, {{"\u00e4", "bb"}, {"x\u2026", "d"}})));
}

TEST(TableHandlersTest, ExtraRowIsReportedOtherCellsPrint) {
  testing::internal::CaptureStderr();
  // The table declares 2 rows, so the third row's only cell (column 0, row 2) is reported and
  // dropped while the rest print.
  std::string out = run(text_format, table_tokens(2, 3, {{"a", "b", "c"}, {"d", "e", "f"}, {"x"}}));
  EXPECT_EQ("Invalid request to set 0,2 in 3x2 table (value x)\n",
            testing::internal::GetCapturedStderr());
  EXPECT_EQ("a b c \nd e f \n", out);
}

// A state as the markup formats declare theirs: cells stored unchanged, and
// a hook that leaves the open paragraph when a table starts.
struct markup_state : table_fields<text_table> {
  // Starts at 1; the check after the first token shows `table_start` called `table_opened`.
  int in_paragraph = 1;
  void table_opened() { in_paragraph = 0; }
};

TEST(TableHandlersTest, MarkupStateStoresCellsUnchangedAndRunsItsHook) {
  output_format format = text_format;
  format.begin = [] { return static_cast<void *>(new markup_state); };
  format.finish = [](void *state) { delete static_cast<markup_state *>(state); };
  // Only the table, cell and row handlers are swapped for the `markup_state` versions; the rest
  // stay the plain-text ones.
  format.handlers[TOK_TABLE] = {table_start<markup_state>, table_end<markup_state>};
  format.handlers[TOK_CELL] = {cell_start<markup_state>, cell_end<markup_state>};
  format.handlers[TOK_ROW] = {row_start<markup_state>, row_end<markup_state>};
  std::vector<token *> tokens = table_tokens(1, 2, {{"\u00e4", "\u2026"}});
  void *state = format.begin();
  markup_state *seen = static_cast<markup_state *>(state);
  capture([&](FILE *f) {
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {  // all but the table end
      const handler_pair &pair = format.handlers[tokens[i]->type];
      (tokens[i]->end ? pair.on_end : pair.on_start)(tokens[i], &format, f, state);
      if (i == 0) {
        EXPECT_EQ(0, seen->in_paragraph);
      }
    }
  });
  // Unlike the plain-text state, this one keeps the UTF-8 text as given.
  EXPECT_STREQ("\u00e4", seen->table->cell(0, 0));
  EXPECT_STREQ("\u2026", seen->table->cell(1, 0));
  // After one completed row the row counter stands at 1.
  EXPECT_EQ(1, seen->cur_row);
  // `finish` deletes the state while the table end was never handled.
  format.finish(state);
  for (token *t : tokens) release_token(t);
}

// A table nested in a cell: rows of cells between the cell's own texts,
// and as lines of the cell, a line a row, for formats whose cells hold no
// tables. Empty cells keep their places; a row of them gives no line.
TEST(InnerTablesTest, SplitAndFlattened) {
  // The control bytes split this text into three parts: text before, the nested rows, and text
  // after. In the flattened form, a cell's lines are joined with spaces, a row's cells with " | ",
  // and the row of empty cells gives no line.
  const char *text = "Top\n\x1C" "a\nb\x1B" "c\x1B\x1A\x1B\x1B\x1A" "d\x1B\x1B" "e\x1B\x1A\x19" "End";
  std::vector<cell_part> parts;
  split_cell_parts(text, &parts);
  ASSERT_EQ(3u, parts.size());
  EXPECT_EQ("Top\n", parts[0].text);
  const std::vector<std::vector<std::string>> rows = {{"a\nb", "c"}, {"", ""}, {"d", "", "e"}};
  EXPECT_EQ(rows, parts[1].rows);
  EXPECT_EQ("End", parts[2].text);
  std::string flat;
  flatten_inner_tables(text, &flat);
  EXPECT_EQ("Top\na b | c\nd |  | e\nEnd", flat);
  // A nested table with a single cell and no surrounding text flattens to just that cell's text.
  flatten_inner_tables("\x1C" "x\x1B\x1A\x19", &flat);
  EXPECT_EQ("x", flat);
  EXPECT_FALSE(has_inner_table("plain\ntext"));
}

// The plain text format writes a nested table's rows as lines of its cell.
TEST(TableHandlersTest, NestedTableBecomesLinesOfItsCell) {
  // The nested row "1 | 2" makes the column 5 wide, so "A" is padded to 5 before the separator.
  EXPECT_EQ("A     \n1 | 2 \n",
            run(text_format, table_tokens(1, 1, {{"A\n\x1C" "1\x1B" "2\x1B\x1A\x19"}})));
}

TEST(TableHandlersTest, UnfinishedTableIsDroppedAtFinish) {
  std::vector<token *> tokens = table_tokens(1, 1, {{"lost"}});
  // Removing the table end leaves the collected table unprinted, and `finish` must discard it.
  release_token(tokens.back());
  tokens.pop_back();
  EXPECT_EQ("", run(text_format, tokens));
}

}  // namespace
