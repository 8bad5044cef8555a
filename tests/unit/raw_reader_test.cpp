#include "tokens/raw_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tokens/char_class.h"
#include "tokens/read_code.h"
#include "tokens/table_cells.h"
#include "tokens/unit_reader.h"

using namespace std::string_literals;

namespace {

// A token in short form: P"run" /P, F"field" /F (F+"field" when its result
// follows), B8, T2x3 /T2x3, R /R (Rh a header row), C"cell" /C. A cell
// that spans columns or rows says so: C*2 two columns, Cv3 three rows; a
// place that a merged cell covers is C- (covered from the left) or C|
// (from above).
std::string render(const token *t) {
  static const char *const letters[TOK_TYPES] = {"D", "P", "T", "C", "R", "F", "L", "I", "B", "G"};
  std::string s = t->end ? "/"s + letters[t->type] : letters[t->type];
  if (t->type == TOK_TABLE) return s + std::to_string(t->rows) + "x" + std::to_string(t->cols);
  if (t->type == TOK_ROW && !t->end && t->cols == 1) s += "h";
  if (t->type == TOK_CELL && !t->end) {
    if (t->cols == CELL_COVERED) s += "-";
    if (t->row_span == CELL_COVERED) s += "|";
    if (t->cols > 1) s += "*" + std::to_string(t->cols);
    if (t->row_span > 1) s += "v" + std::to_string(t->row_span);
  }
  if (t->type == TOK_BREAK) return s + std::to_string(t->text[0]);
  if (t->type == TOK_CODE && !t->end && t->cols) s += "+";
  if (!t->end && t->text != nullptr) s += "\"" + std::string(t->text) + "\"";
  return s;
}

// Calls visit with every raw token of reader in order, a table's packed
// rows and cells right after its start token, and releases them.
template <class Visit>
void visit_raw_tokens(token_reader *reader, Visit visit) {
  while (token *t = next_raw_token(reader)) {
    visit(t);
    while (token *cell = t->cells != nullptr ? t->cells->next_token() : nullptr) {
      visit(cell);
      release_token(cell);
    }
    release_token(t);
  }
}

// Every raw token read from bytes (a text with paragraph marks when
// marked), in short form, separated by spaces.
std::string raw_tokens(const std::string &bytes, bool marked = false) {
  std::istringstream in(bytes);
  token_reader reader(in, marked);
  std::string out;
  visit_raw_tokens(&reader, [&](const token *t) { out += (out.empty() ? "" : " ") + render(t); });
  return out;
}

// Every result of read_code over bytes up to and including the first -1,
// and one more call after it.
std::vector<int> codes(const std::string &bytes) {
  std::istringstream in(bytes);
  code_reader reader(in);
  std::vector<int> out;
  int c;
  do out.push_back(c = reader.read_code());
  while (c >= 0);
  out.push_back(reader.read_code());
  return out;
}

TEST(ReadCodeTest, PlainBytesComeBackUnchanged) {
  for (int b = 32; b < 256; b++) {
    EXPECT_EQ((std::vector<int>{b, -1, -1}), codes(std::string(1, static_cast<char>(b)))) << b;
  }
}

TEST(ReadCodeTest, ControlCharactersGiveTheirCodes) {
  for (int b = 0; b < 32; b++) {
    if (b == 7) continue;
    int code = CC_CONTROL;
    switch (b) {
      case 10: case 13: code = CC_PARAGRAPH; break;
      case 19: code = CC_FIELD_BEGIN; break;
      case 20: code = CC_FIELD_SEP; break;
      case 21: code = CC_FIELD_END; break;
      case 11: code = CC_LINE_BREAK; break;
      case 12: code = CC_PAGE_BREAK; break;
      case 2: code = CC_NOTE_MARK; break;
      case 29: code = CC_GROUP; break;
      case 15: code = CC_MARK; break;
      case 9: code = CC_TAB; break;
    }
    EXPECT_EQ((std::vector<int>{CC_FLAG | code, -1, -1}), codes(std::string(1, static_cast<char>(b))))
        << b;
  }
}

TEST(ReadCodeTest, SevenLooksAheadForARowMark) {
  const int cell = CC_FLAG | CC_CELL, row = CC_FLAG | CC_ROW;
  EXPECT_EQ((std::vector<int>{row, -1, -1}), codes("\x07\x07"));
  EXPECT_EQ((std::vector<int>{row, cell, -1, -1}), codes("\x07\x07\x07"));
  EXPECT_EQ((std::vector<int>{cell, 'a', -1, -1}), codes("\x07" "a"));
  // The character read ahead is classified when it is taken back.
  EXPECT_EQ((std::vector<int>{cell, CC_FLAG | CC_PARAGRAPH, -1, -1}), codes("\x07\n"));
  // A 7 as the very last character is a cell mark, and nothing is pushed back.
  EXPECT_EQ((std::vector<int>{'b', cell, -1, -1}), codes("b\x07"));
}

TEST(ReadCodeTest, SevenAtTheEndOfABlockLooksIntoTheNextBlock) {
  const int cell = CC_FLAG | CC_CELL, row = CC_FLAG | CC_ROW;
  const std::string lead(code_reader::block_size - 1, 'x');
  const struct {
    const char *tail;
    std::vector<int> codes;
  } cases[] = {
      {"\x07\x07" "y", {row, 'y', -1, -1}},
      {"\x07" "y", {cell, 'y', -1, -1}},
      {"\x07", {cell, -1, -1}},
  };
  for (const auto &c : cases) {
    std::istringstream in(lead + c.tail);
    code_reader reader(in);
    // Plain text as read_unit takes it: a byte, then the rest of its run.
    std::string text;
    int first;
    while ((first = reader.read_code()) == 'x') {
      text += 'x';
      reader.take_text(&text);
    }
    EXPECT_EQ(lead, text) << c.tail;  // the 7 is the last byte of the first block
    std::vector<int> codes{first};
    while (codes.size() < c.codes.size()) codes.push_back(reader.read_code());
    EXPECT_EQ(c.codes, codes) << c.tail;
  }
}

TEST(ReadCodeTest, UnitsSpanningBlocksAreCollectedWhole) {
  const std::string word(3 * code_reader::block_size + 5, 'w');
  EXPECT_EQ("P\"" + word + "\" /P P\"z\" /P", raw_tokens(word + "\r" "z\r"));
  EXPECT_EQ("F\"" + word + "\" /F P\"\" /P", raw_tokens("\x13" + word + "\x15\r"));
}

TEST(ReadCodeTest, NewReaderForgetsTheCharacterReadAhead) {
  std::istringstream first("a\x07" "b");
  {
    token_reader reader(first);
    EXPECT_STREQ("a", read_unit(&reader));  // the cell mark read 'b' ahead
  }
  EXPECT_EQ("P\"x\" /P", raw_tokens("x\r"));
}

struct raw_case {
  const char *name;
  std::string input;
  const char *tokens;
};

void PrintTo(const raw_case &c, std::ostream *os) { *os << c.name; }

class RawTokensTest : public testing::TestWithParam<raw_case> {};

TEST_P(RawTokensTest, GivesTokens) { EXPECT_EQ(GetParam().tokens, raw_tokens(GetParam().input)); }

const raw_case raw_cases[] = {
    {"Empty", "", ""},
    {"Paragraph", "abc\r", "P\"abc\" /P"},
    {"LineFeedEndsParagraph", "a\nb\r", "P\"a\" /P P\"b\" /P"},
    {"EmptyParagraph", "\r", "P\"\" /P"},
    {"LineBreakStaysInText", "a\x0b" "b\r", "P\"a\nb\" /P"},
    {"PageBreakSplitsRun", "a\x0c" "b\r", "P\"a\" B8 P\"b\" /P"},
    {"NoteMark", "a\x02\r", "P\"a\" B9 P\"\" /P"},
    {"ControlCodesDropped", "ab\x14" "c\x00\x01\x1e\x1f\x7f" "d\x15\r"s, "P\"abc\x7f" "d\" /P"},
    // A tab stays in text, in a result too; an instruction reads it as a
    // space; a nested instruction drops it.
    {"TabsKept", "a\tb\x07\t\x07\x07" "c\x13" "eq\tx\x13\t\x15\x14\ty\x15\r",
     "T1x2 R C\"a\tb\" /C C\"\t\" /C /R /T1x2 P\"c\" F+\"eq x\" /F P\"\ty\" /P"},
    {"Field", "x\x13" "eq y\x15z\r", "P\"x\" F\"eq y\" /F P\"z\" /P"},
    {"FieldResultIsARun", "x\x13" "HYPERLINK u\x14" "res\x15" "y\r",
     "P\"x\" F+\"HYPERLINK u\" /F P\"res\" P\"y\" /P"},
    {"EmptyResultSplitsNothing", "\x13" "eq x\x14\x01\x15" "+1\r", "F\"eq x\" /F P\"+1\" /P"},
    {"EmptyField", "\x13\x15\r", "F\"\" /F P\"\" /P"},
    {"MarksInsideInstructionDoNotEndUnit", "\x13" "a\rb\x07\x07" "c\x0b\x0c" "d\x15" "e\r",
     "F\"abcd\" /F P\"e\" /P"},
    {"MarksInsideResultEndUnits", "\x13" "TOC\x14" "one\rtwo\x15\r",
     "F+\"TOC\" /F P\"one\" /P P\"two\" /P"},
    {"NestedInstructionsDropped", "\x13" "a\x13" "b\x14" "r\x15" "c\x14" "d\x13" "e\x14" "f\x15" "g\x15" "h\r",
     "F+\"arc\" /F P\"dfg\" P\"h\" /P"},
    {"StrayMarksDropped", "a\x14" "b\x15" "c\r", "P\"abc\" /P"},
    {"FieldResultInCellStaysInCell", "\x13" "HYPERLINK u\x14" "GPL\x15" "!\x07\x07\r",
     "F\"HYPERLINK u\" /F T1x1 R C\"GPL!\" /C /R /T1x1 P\"\" /P"},
    {"CellsAndRow", "A\x07" "B\x07\x07" "x\r",
     "T1x2 R C\"A\" /C C\"B\" /C /R /T1x2 P\"x\" /P"},
    {"RowsOfDifferentLengths", "a\x07" "b\x07" "c\x07\x07" "d\x07" "e\x07\x07\r",
     "T2x3 R C\"a\" /C C\"b\" /C C\"c\" /C /R R C\"d\" /C C\"e\" /C /R /T2x3 P\"\" /P"},
    {"ParagraphClosesOpenRow", "a\x07" "b\x07" "c\r",
     "T1x2 R C\"a\" /C C\"b\" /C /R /T1x2 P\"c\" /P"},
    {"ParagraphMarkInsideCell", "a\x07" "b\x07\x07" "c1\r" "c2\x07" "d\x07\x07\r",
     "T1x2 R C\"a\" /C C\"b\" /C /R /T1x2 P\"c1\" /P "
     "T1x2 R C\"c2\" /C C\"d\" /C /R /T1x2 P\"\" /P"},
    {"FieldInsideCellKeepsCellWhole", "a\x13" "f\x15" "b\x07" "c\x0c" "d\x07\x07\r",
     "F\"f\" /F B8 T1x2 R C\"ab\" /C C\"c\nd\" /C /R /T1x2 P\"\" /P"},
    // A page break parts a cell's text as a line break does, in a cell's
    // paragraphs too; at a cell's ends it adds nothing.
    {"PageBreakInCellPartsItsText", "\x0c" "a\x0c\x0c" "b\x0c\x07" "x\x0c" "y\rz\x07\x07\r",
     "B8 B8 B8 B8 B8 T1x2 R C\"a\nb\" /C C\"x\ny\nz\" /C /R /T1x2 P\"\" /P"},
    {"FieldStartingNextParagraphComesFirst", "a\x07\x07\x13" "f\x15" "x\r",
     "F\"f\" /F T1x1 R C\"a\" /C /R /T1x1 P\"x\" /P"},
    {"BreakStartingNextParagraphComesFirst", "a\x07\x07\x0c" "x\r",
     "B8 T1x1 R C\"a\" /C /R /T1x1 P\"x\" /P"},
    {"ParagraphsInsideCellJoinIt", "a\x07" "b1\rb2\x07\x07\r",
     "T1x2 R C\"a\" /C C\"b1\nb2\" /C /R /T1x2 P\"\" /P"},
    {"NestedTableFlattensIntoCell", "a\x07" "x\r1\r2\r\r" "y\x07\x07\r",
     "T1x2 R C\"a\" /C C\"x\n1\n2\n\ny\" /C /R /T1x2 P\"\" /P"},
    {"FieldOfACellParagraphGoesBeforeTable", "a\x07\x13" "HYPERLINK u\x14" "L\x15\r" "b\x07\x07\r",
     "F\"HYPERLINK u\" /F T1x2 R C\"a\" /C C\"L\nb\" /C /R /T1x2 P\"\" /P"},
    {"UnclaimedParagraphsFollowTable", "a\x07" "b\rc\x13" "f\x14" "r\x15\r",
     "T1x1 R C\"a\" /C /R /T1x1 P\"b\" /P P\"c\" F+\"f\" /F P\"r\" /P"},
    {"TwoTablesBecomeOne", "a\x07\x07" "b\x07" "c\x07\x07\r",
     "T2x2 R C\"a\" /C /R R C\"b\" /C C\"c\" /C /R /T2x2 P\"\" /P"},
    {"CellMarkThenLineFeed", "a\x07\n" "b\r", "T1x1 R C\"a\" /C /R /T1x1 P\"\" /P P\"b\" /P"},
    {"TextAfterLastMarkDropped", "a\rtail", "P\"a\" /P"},
    {"FieldAfterLastMarkKept", "a\rt\x13" "f\x15u\x0cv", "P\"a\" /P F\"f\" /F B8"},
    {"TablePendingAtEndEmitted", "a\r" "b\x07" "c\x07\x07" "d\x07",
     "P\"a\" /P T2x2 R C\"b\" /C C\"c\" /C /R R C\"d\" /C /R /T2x2"},
    {"FieldOpenAtEnd", "a\r\x13" "eq x", "P\"a\" /P F\"eq x\" /F"},
};

INSTANTIATE_TEST_SUITE_P(Units, RawTokensTest, testing::ValuesIn(raw_cases),
                         [](const testing::TestParamInfo<raw_case> &info) { return info.param.name; });

// Tables whose table marks give their rows' cells (the paragraph mark
// character is 0x0F).
const raw_case marked_cases[] = {
    // A cell's paragraphs are its lines, the first one's too; a header row
    // whose two cells are merged across spans both columns, which the
    // second row's boundaries make; the first row carries the widths. A
    // paragraph that a cell mark ends has no table mark of its own.
    {"CellsMergedAcrossAndParagraphsInCells",
     "Title\x07\x0FT1\x0F\x07\x0FT1rh 0 f1000 m2500\x0F\x07"
     "\x0FT1\x0FOne\r" "two\x07" "B\x07\x0FT1r 0 1000 2500\x0F\x07" "After\r",
     "T2x2 Rh\"1000 1500\" C*2\"Title\" /C C-\"\" /C /R R C\"One\ntwo\" /C C\"B\" /C /R /T2x2 "
     "P\"After\" /P"},
    // A cell merged down the column spans the rows below it whose cell
    // there says so; their text goes. A row that gives a cell its text
    // lacks has it empty; rows line up at their left edges, and a row that
    // ends early has one empty cell after it.
    {"CellsMergedDownAndShortRows",
     "\x0FT1\x0F" "a\x07\x0FT1\x0F" "b\x07\x0FT1r 100 V1100 2100 3100\x0F\x07"
     "\x0FT1\x0F\x07\x0FT1\x0F" "c\x07\x0FT1\x0F" "d\x07\x0FT1r 0 v1000 2000 3000\x0F\x07"
     "\x0FT1\x0F" "e\x07\x0FT1r -50 950\x0F\x07\r",
     "T3x3 R\"1000 1000 1000\" Cv2\"a\" /C C\"b\" /C C\"\" /C /R R C|\"\" /C C\"c\" /C C\"d\" /C /R "
     "R C\"e\" /C C*2\"\" /C C-\"\" /C /R /T3x3 P\"\" /P"},
    // A nested table stands in the text of its cell, row by row, between
    // the cell's lines; a nested cell's paragraphs are its lines; a page
    // break before a row ends the table.
    {"NestedTableAndPageBreak",
     "\x0FT1\x0FX\r\x0FT2c\x0F" "1\r\x0FT2c\x0F" "2\r\x0FT2r 0 500 1000\x0F\r"
     "\x0FT2\x0F" "a\r\x0FT2c\x0F" "b\r\x0FT2c\x0F\r\x0FT2r 0 500 1000\x0F\r" "Y\x07"
     "\x0FT1r 0 2000\x0F\x07\x0C\x0FT1\x0FZ\x07\x0FT1r 0 2000\x0F\x07\r",
     "T1x1 R\"2000\" C\"X\n\x1C" "1\x1B" "2\x1B\x1A" "a\nb\x1B\x1B\x1A\x19Y\" /C /R /T1x1 B8 "
     "T1x1 R\"2000\" C\"Z\" /C /R /T1x1 P\"\" /P"},
    // A nested table that ends its cell is closed there, its last row
    // ended even when no row end came.
    {"NestedTableEndsCell",
     "\x0FT1\x0F" "X\r\x0FT2c\x0F" "1\r\x0FT2\x0F" "2\r\x0FT1\x0F\x07\x0FT1r 0 2000\x0F\x07\r",
     "T1x1 R\"2000\" C\"X\n\x1C" "1\x1B" "2\x1B\x1A\x19\" /C /R /T1x1 P\"\" /P"},
};

class MarkedTablesTest : public testing::TestWithParam<raw_case> {};

TEST_P(MarkedTablesTest, GivesTokens) {
  EXPECT_EQ(GetParam().tokens, raw_tokens(GetParam().input, true));
}

INSTANTIATE_TEST_SUITE_P(Units, MarkedTablesTest, testing::ValuesIn(marked_cases),
                         [](const testing::TestParamInfo<raw_case> &info) { return info.param.name; });

TEST(RawReaderTest, LongParagraphKeepsEveryCharacter) {
  std::string text;
  for (int i = 0; i < 5000; i++) text += static_cast<char>('a' + i % 26);
  EXPECT_EQ("P\"" + text + "\" /P", raw_tokens(text + "\r"));
}

TEST(RawReaderTest, CellsBeyondTheLastColumnJoinItsText) {
  // A row of 70 cells, its last closing the row, then a row of two cells.
  std::string input, cells;
  for (int i = 0; i < 70; i++) input += "c" + std::to_string(i) + (i == 69 ? "\x07\x07" : "\x07");
  for (int i = 0; i < 62; i++) cells += " C\"c" + std::to_string(i) + "\" /C";
  std::string last = "c62";
  for (int i = 63; i < 70; i++) last += " c" + std::to_string(i);
  EXPECT_EQ("T2x63 R" + cells + " C\"" + last + "\" /C /R R C\"x\" /C C\"y\" /C /R /T2x63 P\"\" /P",
            raw_tokens(input + "x\x07y\x07\x07\r"));
}

// A packed table gives back its tokens in the order they were added, with
// their texts and note numbers: short cells across many chunks of storage,
// long cells (a token each), empty cells and note marks.
TEST(TableCellsTest, UnpacksWhatWasPacked) {
  table_cells cells;
  std::string expected;
  for (int row = 0; row < 3000; ++row) {
    cells.start_row();
    expected += "R ";
    const std::string texts[] = {"r" + std::to_string(row), "", std::string(row % 7 * 1500, 'x')};
    for (const std::string &text : texts) {
      cells.add_cell(text.data(), static_cast<long>(text.size()));
      expected += "C\"" + text + "\" /C ";
    }
    if (row % 5 == 0) {
      cells.add_note(row + 1);
      expected += "B9:" + std::to_string(row + 1) + " ";
    }
    cells.end_row();
    expected += "/R ";
  }
  std::string unpacked;
  while (token *t = cells.next_token()) {
    unpacked += render(t) + (t->type == TOK_BREAK ? ":" + std::to_string(t->note) : "") + " ";
    release_token(t);
  }
  EXPECT_EQ(expected, unpacked);
  EXPECT_EQ(nullptr, cells.next_token());
}

TEST(RawReaderTest, ExhaustedInputStaysExhausted) {
  std::istringstream in("a\r" "b\x07\x07");
  token_reader reader(in);
  while (token *t = next_raw_token(&reader)) release_token(t);
  EXPECT_FALSE(tokenize_piece(&reader));
  EXPECT_FALSE(tokenize_piece(&reader));
  EXPECT_EQ(nullptr, next_raw_token(&reader));
}

// Checks the raw token stream's tables and texts; returns the first fault.
class raw_grammar {
 public:
  std::string check(const token *t) {
    if (t->type == TOK_TABLE) return check_table(t);
    if (table_rows_ >= 0 && t->type != TOK_ROW && t->type != TOK_CELL) return "token inside a table";
    if (t->type == TOK_ROW && !t->end) cells_ = 0;
    if (t->type == TOK_ROW && t->end) {
      rows_++;
      max_cells_ = std::max(max_cells_, cells_);
    }
    if (t->type == TOK_CELL && !t->end) cells_++;
    if (t->end || t->text == nullptr) return "";
    for (const char *p = t->text; *p; p++) {
      auto c = static_cast<unsigned char>(*p);
      bool text = t->type == TOK_PARAGRAPH || t->type == TOK_CELL;
      bool layout = (c == '\n' || c == '\t') && text;
      if (c < 32 && !layout && t->type != TOK_BREAK) return "control character in text";
    }
    return "";
  }

 private:
  std::string check_table(const token *t) {
    if (!t->end) {
      table_rows_ = t->rows;
      table_cols_ = t->cols;
      rows_ = max_cells_ = 0;
      return "";
    }
    if (t->rows != table_rows_ || t->cols != table_cols_) return "table end counts differ";
    if (rows_ != table_rows_ || max_cells_ != table_cols_) return "table counts wrong";
    table_rows_ = -1;
    return "";
  }

  long table_rows_ = -1;  // -1 outside a table
  int table_cols_ = 0;
  long rows_ = 0;
  int cells_ = 0;
  int max_cells_ = 0;
};

TEST(RawReaderTest, CorpusReadsRawToTheEnd) {
  std::filesystem::path dir(QUILLO_CORPUS_DIR);
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no corpus at " << dir;
  for (const auto &entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    token_reader reader(in);
    raw_grammar grammar;
    std::string fault;
    visit_raw_tokens(&reader, [&](const token *t) {
      if (fault.empty()) fault = grammar.check(t);
    });
    EXPECT_EQ("", fault) << entry.path();
  }
}

}  // namespace
