// The readers of a Word document's structure, on structures built in
// memory: the style sheet, the list tables and Word's labels, paragraph
// marks from paragraph runs, and the text edits applied to runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/word/autonumbering.h"
#include "input/word/list_tables.h"
#include "input/word/paragraph_marks.h"
#include "input/properties/style_sheet.h"
#include "input/word/text_edits.h"
#include "word_formatting.h"

namespace {

using bytes = std::vector<unsigned char>;
using namespace std::string_literals;

void put16(bytes *b, unsigned v) {
  b->push_back(static_cast<unsigned char>(v & 0xFF));
  b->push_back(static_cast<unsigned char>(v >> 8));
}
void put32(bytes *b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A Word 97 paragraph style: sti, base, name, paragraph sprms.
bytes paragraph_style(unsigned sti, unsigned base, const std::u16string &name, const bytes &sprms) {
  bytes std;
  put16(&std, sti);
  put16(&std, 1 | (base << 4));  // paragraph kind
  put16(&std, 2);                // two UPX
  put16(&std, 0);
  put16(&std, 0);
  put16(&std, name.size());
  for (char16_t c : name) put16(&std, c);
  put16(&std, 0);
  if (std.size() % 2) std.push_back(0);
  put16(&std, 2 + sprms.size());
  put16(&std, 0);  // istd
  std.insert(std.end(), sprms.begin(), sprms.end());
  if (std.size() % 2) std.push_back(0);
  put16(&std, 0);  // empty character UPX
  return std;
}

bytes style_sheet_bytes(const std::vector<bytes> &styles) {
  bytes b;
  put16(&b, 18);  // STSHI size
  put16(&b, styles.size());
  put16(&b, 10);  // fixed STD size
  for (int i = 0; i < 7; ++i) put16(&b, 0);
  for (const bytes &s : styles) {
    put16(&b, s.size());
    b.insert(b.end(), s.begin(), s.end());
  }
  return b;
}

const bytes outline_level_0 = {0x40, 0x26, 0x00};         // sprmPOutLvl 0
const bytes list_1_level_1 = {0x0B, 0x46, 0x01, 0x00,    // sprmPIlfo 1
                              0x0A, 0x26, 0x01};         // sprmPIlvl 1

TEST(StyleSheetTest, HeadingsFromIdsNamesAndOutlineLevels) {
  bytes sheet = style_sheet_bytes({
      paragraph_style(0, 0x0FFF, u"Normal", {}),
      paragraph_style(2, 0, u"Heading 2", {}),
      paragraph_style(0x0FFE, 0, u"Chapter", outline_level_0),
      paragraph_style(0x0FFE, 0, u"heading 4,h4", {}),
      paragraph_style(0x0FFE, 2, u"Part", list_1_level_1),  // based on Chapter
      paragraph_style(0x0FFE, 6, u"Loop", {}),              // bases form a cycle
      paragraph_style(0x0FFE, 5, u"Loop too", outline_level_0),
      paragraph_style(3, 0, u"\u00DCberschrift 3", {}),    // the id counts, not the name
      paragraph_style(19, 2, u"toc 1", outline_level_0),   // contents
      paragraph_style(10, 2, u"index 1", {}),              // index, based on Chapter
      paragraph_style(33, 0x0FFF, u"index heading", outline_level_0),
      paragraph_style(35, 0x0FFF, u"table of figures", outline_level_0),
      paragraph_style(0x0FFE, 8, u"My contents", {}),      // based on toc 1
  });
  style_sheet styles;
  style_sheet::parse(sheet.data(), sheet.size(), true, &styles);
  ASSERT_EQ(13u, styles.size());
  // The cycle is cut where it closes: Loop takes Loop too's level. A style
  // of a list of headings is none, whatever its outline level; a style of
  // its own based on one takes the outline level.
  const int expected[] = {0, 2, 1, 4, 1, 1, 1, 3, 0, 0, 0, 0, 1};
  for (int istd = 0; istd < 13; ++istd)
    EXPECT_EQ(expected[istd], styles.heading_level(styles.paragraph(istd))) << istd;
  paragraph_props part = styles.paragraph(4);
  EXPECT_EQ(1, part.ilfo);
  EXPECT_EQ(1, part.ilvl);
  EXPECT_EQ(0, styles.heading_level(styles.paragraph(99)));
  // An outline level given to the paragraph itself makes no contents line a
  // heading either.
  paragraph_props line = styles.paragraph(8);
  line.outline = 1;
  EXPECT_EQ(0, styles.heading_level(line));
}

TEST(StyleSheetTest, DamagedSheetsGiveDefaults) {
  bytes sheet = style_sheet_bytes({paragraph_style(1, 0x0FFF, u"Heading 1", {})});
  for (size_t cut = 0; cut < sheet.size(); ++cut) {
    style_sheet styles;
    style_sheet::parse(sheet.data(), cut, true, &styles);
    EXPECT_EQ(0, styles.heading_level(styles.paragraph(0))) << cut;
  }
  bytes huge_name = sheet;
  huge_name[22 + 10] = 0xFF;  // the name's length
  style_sheet styles;
  style_sheet::parse(huge_name.data(), huge_name.size(), true, &styles);
  EXPECT_EQ(1, styles.heading_level(styles.paragraph(0)));  // the id still counts
}

// One list level: start, format, flags, placeholder places, template.
bytes level_bytes(int32_t start, int nfc, const std::vector<int> &places, const std::u16string &text,
                  unsigned char flags = 0, unsigned char restart_limit = 0,
                  const bytes &label_sprms = {}) {
  bytes b;
  put32(&b, static_cast<uint32_t>(start));
  b.push_back(static_cast<unsigned char>(nfc));
  b.push_back(flags);
  for (int i = 0; i < 9; ++i) b.push_back(i < static_cast<int>(places.size()) ? places[i] : 0);
  b.push_back(0);  // follow: tab
  put32(&b, 0);
  put32(&b, 0);
  b.push_back(static_cast<unsigned char>(label_sprms.size()));
  b.push_back(0);  // no paragraph sprms
  b.push_back(restart_limit);
  b.push_back(0);
  b.insert(b.end(), label_sprms.begin(), label_sprms.end());
  put16(&b, text.size());
  for (char16_t c : text) put16(&b, c);
  return b;
}

// A table stream with two lists: 1 = "1." / "a)" / "1.1.1" legal-style
// levels (the rest decimal), 2 = a simple bulleted list; overrides 1 and 2
// use list 1 (2 restarting level 0 at 5), 3 uses list 2.
struct list_fixture {
  bytes table;
  uint32_t lst_len = 0;
  uint32_t lfo_fc = 0;
  uint32_t lfo_len = 0;

  list_fixture() {
    table.assign(4, 0);  // something before the lists
    put16(&table, 2);
    auto lstf = [&](int32_t lsid, bool simple) {
      put32(&table, static_cast<uint32_t>(lsid));
      put32(&table, 0);
      for (int i = 0; i < 9; ++i) put16(&table, 0x0FFF);
      table.push_back(simple ? 1 : 0);
      table.push_back(0);
    };
    lstf(100, false);
    lstf(200, true);
    lst_len = static_cast<uint32_t>(table.size() - 4);
    auto add = [&](const bytes &b) { table.insert(table.end(), b.begin(), b.end()); };
    add(level_bytes(1, NFC_DECIMAL, {1}, u"\u0000."s));
    add(level_bytes(1, NFC_LOWER_LETTER, {1}, u"\u0001)"s));
    add(level_bytes(1, NFC_LOWER_ROMAN, {1, 3, 5}, u"\u0000.\u0001.\u0002"s, 0x04));
    for (int k = 3; k < 9; ++k) add(level_bytes(1, NFC_DECIMAL, {1}, std::u16string(1, char16_t(k))));
    add(level_bytes(1, NFC_BULLET, {}, u"\uF0B7"));
    lfo_fc = static_cast<uint32_t>(table.size());
    put32(&table, 3);
    for (int32_t lsid : {100, 100, 200}) {
      put32(&table, static_cast<uint32_t>(lsid));
      put32(&table, 0);
      put32(&table, 0);
      table.push_back(lsid == 100 && table.size() > lfo_fc + 20 ? 1 : 0);  // override 2 changes one level
      table.push_back(0);
      put16(&table, 0);
    }
    for (int i = 0; i < 3; ++i) {
      put32(&table, 0xFFFFFFFF);
      if (i == 1) {
        put32(&table, 5);      // start at 5
        put32(&table, 0x10);   // level 0, fStartAt
      }
    }
    lfo_len = static_cast<uint32_t>(table.size() - lfo_fc);
  }

  list_tables parse(size_t cut = SIZE_MAX) const {
    list_tables lists;
    list_tables::parse(table.data(), cut < table.size() ? cut : table.size(), 4, lst_len, lfo_fc,
                       lfo_len, &lists);
    return lists;
  }
};

std::string narrow(const std::u16string &s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '#';
  return out;
}

TEST(ListTablesTest, LabelsWithLevelsRestartsAndOverrides) {
  list_fixture fixture;
  list_tables lists = fixture.parse();
  ASSERT_EQ(2u, lists.list_count());
  ASSERT_EQ(3u, lists.overrides.size());
  list_numbering numbering(lists);
  struct step {
    int ilfo, ilvl;
    const char *label;
    int kind;
  } steps[] = {
      {1, 0, "1.", LABEL_PLAIN},  {1, 1, "a)", LABEL_OTHER},   {1, 1, "b)", LABEL_OTHER},
      {1, 2, "1.2.1", LABEL_OTHER}, {1, 0, "2.", LABEL_PLAIN}, {1, 1, "a)", LABEL_OTHER},
      {3, 0, "\xE2\x80\xA2", LABEL_BULLET}, {1, 0, "3.", LABEL_PLAIN},
      // The override restarts its list at 5 on first use, then goes on.
      {2, 0, "5.", LABEL_PLAIN}, {2, 0, "6.", LABEL_PLAIN}, {1, 0, "7.", LABEL_PLAIN},
  };
  for (const step &s : steps) {
    list_label label;
    ASSERT_TRUE(numbering.next_label(s.ilfo, s.ilvl, &label));
    std::string text = s.kind == LABEL_BULLET ? (label.text == u"\u2022" ? "\xE2\x80\xA2" : "?")
                                              : narrow(label.text);
    EXPECT_EQ(s.label, text);
    EXPECT_EQ(s.kind, label.kind) << s.label;
  }
  list_label none;
  EXPECT_FALSE(numbering.next_label(0, 0, &none));
  EXPECT_FALSE(numbering.next_label(4, 0, &none));
}

TEST(ListTablesTest, NumberFormats) {
  struct row {
    int32_t n;
    int nfc;
    const char *text;
  } rows[] = {{14, NFC_UPPER_ROMAN, "XIV"}, {1999, NFC_LOWER_ROMAN, "mcmxcix"},
              {28, NFC_LOWER_LETTER, "bb"}, {3, NFC_UPPER_LETTER, "C"},
              {22, NFC_ORDINAL, "22nd"},    {12, NFC_ORDINAL, "12th"},
              {7, NFC_LEADING_ZERO, "07"},  {5, 42, "5"}};
  for (const row &r : rows) EXPECT_EQ(r.text, narrow(format_number(r.n, r.nfc))) << r.text;
}

TEST(ListTablesTest, CutTablesLoseListsButNeverReadPastTheirEnd) {
  list_fixture fixture;
  for (size_t cut = 0; cut <= fixture.table.size(); ++cut) {
    list_tables lists = fixture.parse(cut);
    list_numbering numbering(lists);
    list_label label;
    for (int ilfo = 0; ilfo < 5; ++ilfo) numbering.next_label(ilfo, 8, &label);
  }
}

// A bullet reads as the character that its level's font shows; a font
// without a table here (or no font) keeps Word's common bullets readable.
TEST(ListTablesTest, BulletsReadInTheirLevelsFonts) {
  const std::vector<glyph_set> sets = {glyph_set::text, glyph_set::wingdings, glyph_set::symbol,
                                       glyph_set::other};
  const struct {
    uint16_t ftc;
    char16_t bullet;
    std::u16string label;
  } cases[] = {
      {1, 0xF0FC, u"\u2713"}, {1, 0xF0D8, u"\u2B9A"}, {1, 0xF0FB, u"\U0001F5F6"},
      {2, 0xF0A7, u"\u2663"}, {2, 0xF0B7, u"\u2022"}, {2, 0xF080, u"\u2022"},
      {3, 0xF0A7, u"\u25AA"}, {3, 0xF050, u"\u2022"}, {0, 0xF0B7, u"\u2022"},
      {no_label_font, 0xF0A7, u"\u25AA"}, {1, u'o', u"o"},
  };
  for (const auto &c : cases) {
    // One simple list and the override that names it; the level's label
    // sprms give its font, after a sprm of another property.
    bytes table;
    put16(&table, 1);
    put32(&table, 7);
    put32(&table, 0);
    for (int i = 0; i < 9; ++i) put16(&table, 0x0FFF);
    table.push_back(1);
    table.push_back(0);
    const uint32_t lst_len = static_cast<uint32_t>(table.size());
    bytes sprms = {0x35, 0x08, 0x01};
    if (c.ftc != no_label_font) sprms.insert(sprms.end(), {0x4F, 0x4A, uint8_t(c.ftc), 0});
    bytes level = level_bytes(1, NFC_BULLET, {}, std::u16string(1, c.bullet), 0, 0, sprms);
    table.insert(table.end(), level.begin(), level.end());
    const uint32_t lfo_fc = static_cast<uint32_t>(table.size());
    put32(&table, 1);
    put32(&table, 7);
    put32(&table, 0);
    put32(&table, 0);
    put32(&table, 0);
    put32(&table, 0xFFFFFFFF);
    list_tables lists;
    list_tables::parse(table.data(), table.size(), 0, lst_len, lfo_fc,
                       static_cast<uint32_t>(table.size() - lfo_fc), &lists);
    ASSERT_EQ(1u, lists.list_count());
    EXPECT_EQ(c.ftc, lists.list(0).levels[0].ftc);
    list_numbering numbering(lists, sets);
    list_label label;
    ASSERT_TRUE(numbering.next_label(1, 0, &label));
    EXPECT_EQ(c.label, label.text) << std::hex << uint32_t{c.bullet};
    EXPECT_EQ(LABEL_BULLET, label.kind);
  }
}

// Paragraph runs held in a list; the runs that end at the stream positions
// of cell_ends end with a cell mark, the others with a paragraph mark.
class listed_paragraph_runs : public paragraph_runs {
 public:
  explicit listed_paragraph_runs(std::vector<paragraph_run> runs, std::vector<uint32_t> cell_ends = {})
      : runs_(std::move(runs)), cell_ends_(std::move(cell_ends)) {}
  size_t first_ending_after(uint32_t fc) override {
    return static_cast<size_t>(
        std::partition_point(runs_.begin(), runs_.end(),
                             [fc](const paragraph_run &r) { return r.fc_end <= fc; }) -
        runs_.begin());
  }
  bool at(size_t i, paragraph_run *run) override {
    if (i >= runs_.size()) return false;
    *run = runs_[i];
    return true;
  }
  int char_before(uint32_t fc, bool) override {
    return std::find(cell_ends_.begin(), cell_ends_.end(), fc) != cell_ends_.end() ? 7 : 13;
  }

 private:
  std::vector<paragraph_run> runs_;
  std::vector<uint32_t> cell_ends_;
};

// Every edit of source, in the order given.
std::vector<text_edit> all_edits(edit_source &source) {
  std::vector<text_edit> edits;
  for (text_edit e; source.next(&e);) edits.push_back(e);
  return edits;
}

// Four paragraphs in three pieces, the later pieces wide: the marks go to
// each paragraph's first character, a paragraph in a table has a table
// mark that gives its depth, an indented line of contents says both, and
// a paragraph numbered the Word 6/95 way (list 2047, its level in ilvl,
// the format in a 16-bit ANLD) has Word's label.
TEST(ParagraphMarksTest, MarksFromParagraphRuns) {
  bytes sheet = style_sheet_bytes({paragraph_style(0, 0x0FFF, u"Normal", {}),
                                   paragraph_style(1, 0, u"heading 1", {}),
                                   paragraph_style(19, 0, u"toc 1", {})});
  style_sheet styles;
  style_sheet::parse(sheet.data(), sheet.size(), true, &styles);
  list_fixture fixture;
  numbering_tables numbering;
  numbering.lists = fixture.parse();
  std::vector<text_piece> pieces(3);
  pieces[0] = {0, 10, 1000, false};   // "Heading..\r" at 1000
  pieces[1] = {10, 30, 4000, true};   // two paragraphs of 10 characters
  pieces[2] = {30, 40, 5000, true};
  const bytes in_list = {0x0B, 0x46, 0x01, 0x00}, in_table = {0x16, 0x24, 0x01},
              indented = {0x0F, 0x84, 0xA0, 0x05};
  const std::string anlv = word6_anlv(0, 1, 1, 4);
  bytes old_numbering = {0x0B, 0x46, 0xFF, 0x07, 0x0A, 0x26, 10, 0x3E, 0xC6, 84};
  old_numbering.insert(old_numbering.end(), anlv.begin(), anlv.end());
  old_numbering.resize(old_numbering.size() + 4);
  put16(&old_numbering, u'(');
  put16(&old_numbering, u')');
  old_numbering.resize(10 + 84);
  std::vector<paragraph_run> runs(5);
  runs[0] = {1000, 1010, 1, {}};
  runs[1] = {4000, 4020, 0, in_list};
  runs[2] = {4020, 4030, 0, in_table};
  runs[3] = {4030, 4040, 2, indented};
  runs[4] = {5000, 5020, 0, old_numbering};
  listed_paragraph_runs listed(runs);
  paragraph_marks marks(listed, pieces, 40, styles, numbering, {}, true);
  std::vector<text_edit> edits = all_edits(marks);
  ASSERT_EQ(5u, edits.size());
  EXPECT_EQ(0u, edits[0].cp);
  EXPECT_EQ(u"\x0FH1\x0F", edits[0].text);
  EXPECT_EQ(10u, edits[1].cp);
  EXPECT_EQ(u"\x0FL0n1.\x0F", edits[1].text);
  EXPECT_EQ(20u, edits[2].cp);
  EXPECT_EQ(u"\x0FT1\x0F", edits[2].text);
  EXPECT_EQ(25u, edits[3].cp);
  EXPECT_EQ(u"\x0F" u"CI\x0F", edits[3].text);
  EXPECT_EQ(30u, edits[4].cp);
  EXPECT_EQ(u"\x0FL0o(4)\x0F", edits[4].text);
  // In list tables with an override of that number, list 2047 is a list.
  numbering.lists.overrides.resize(WORD6_LIST, numbering.lists.overrides[0]);
  paragraph_marks more_marks(listed, pieces, 40, styles, numbering, {}, true);
  edits = all_edits(more_marks);
  ASSERT_EQ(5u, edits.size());
  EXPECT_EQ(u"\x0FL0n2.\x0F", edits[4].text);
}

// In a table, a cell's paragraph before its last and the row end have table
// marks; the last paragraph of a cell, which its cell mark ends, has none
// when it holds text, as the cell mark says what there is to say. An empty
// one keeps its mark: two cell marks in a row would end a row.
TEST(ParagraphMarksTest, TableMarksLeaveCellEndsBare) {
  bytes sheet = style_sheet_bytes({paragraph_style(0, 0x0FFF, u"Normal", {})});
  style_sheet styles;
  style_sheet::parse(sheet.data(), sheet.size(), true, &styles);
  const std::vector<text_piece> pieces = {{0, 31, 1000, false}};
  const bytes in_table = {0x16, 0x24, 0x01};
  const bytes row_end = {0x16, 0x24, 0x01, 0x17, 0x24, 0x01,
                         0x08, 0xD6, 6, 0, 1, 0, 0, 0xE8, 0x03};  // one cell, 0 to 1000
  const std::vector<paragraph_run> runs = {{1000, 1010, 0, in_table},
                                           {1010, 1020, 0, in_table},
                                           {1020, 1021, 0, in_table},
                                           {1021, 1031, 0, row_end}};
  listed_paragraph_runs listed(runs, {1020, 1021, 1031});
  paragraph_marks marks(listed, pieces, 31, styles, numbering_tables(), {}, true);
  std::vector<text_edit> edits = all_edits(marks);
  ASSERT_EQ(3u, edits.size());
  EXPECT_EQ(0u, edits[0].cp);
  EXPECT_EQ(u"\x0FT1\x0F", edits[0].text);
  EXPECT_EQ(20u, edits[1].cp);
  EXPECT_EQ(u"\x0FT1\x0F", edits[1].text);
  EXPECT_EQ(21u, edits[2].cp);
  EXPECT_EQ(u"\x0FT1r 0 1000\x0F", edits[2].text);
}

TEST(TextEditsTest, InsertDropAndCapitalise) {
  std::vector<text_run> runs(2);
  runs[0].offset = 100;
  runs[0].chars = 10;
  runs[1].offset = 500;
  runs[1].chars = 10;
  runs[1].wide = true;
  runs[1].cp = 10;
  std::vector<text_edit> edits(4);
  edits[0] = {text_edit::DROP, 8, 12, u""};
  edits[1] = {text_edit::INSERT, 0, 0, u"ab"};
  edits[2] = {text_edit::CAPS, 14, 16, u""};
  edits[3] = {text_edit::INSERT, 12, 12, u"c"};
  // The edits come in any order; the runs are read one by one, the
  // characters of an inserted run with it.
  std::vector<std::unique_ptr<edit_source>> sources;
  sources.push_back(std::make_unique<edit_list>(edits));
  edited_runs edited(runs, runs.size(), std::move(sources));
  struct expected_run {
    uint32_t offset, chars, cp;
    std::u16string inserted;
    bool caps;
  } expected[] = {{0, 2, 0, u"ab", false},    {100, 8, 0, u"", false}, {0, 1, 12, u"c", false},
                  {504, 2, 12, u"", false},  {508, 2, 14, u"", true}, {512, 4, 16, u"", false}};
  size_t i = 0;
  std::u16string inserted;
  for (text_run run; edited.next(&run, &inserted); ++i) {
    ASSERT_LT(i, std::size(expected));
    EXPECT_EQ(expected[i].offset, run.offset) << i;
    EXPECT_EQ(expected[i].chars, run.chars) << i;
    EXPECT_EQ(expected[i].cp, run.cp) << i;
    EXPECT_EQ(!expected[i].inserted.empty(), run.inserted) << i;
    if (run.inserted) {
      EXPECT_EQ(expected[i].inserted, inserted) << i;
    }
    EXPECT_EQ(expected[i].caps, run.caps) << i;
  }
  EXPECT_EQ(std::size(expected), i);
}

}  // namespace
