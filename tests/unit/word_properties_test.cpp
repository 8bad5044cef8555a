// The readers of a Word document's formatting: sprms, formatted disk pages,
// the font table, character runs, sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfb_builder.h"
#include "input/properties/character_runs.h"
#include "input/properties/fkp_reader.h"
#include "input/fonts/font_table.h"
#include "input/properties/sections.h"
#include "input/properties/sprm_reader.h"
#include "input/properties/table_row.h"
#include "memory_stream.h"
#include "word_formatting.h"

namespace {

std::string u32s(std::vector<uint32_t> values) {
  std::string s(4 * values.size(), '\0');
  for (size_t i = 0; i < values.size(); ++i) put_u32(&s, 4 * i, values[i]);
  return s;
}

// A 512-byte formatted disk page: runs between the positions fcs, run i
// with records[i] ("" for none) written from the page's end backwards. Each
// run's index record is index_size bytes, the offset byte first.
std::string fkp_page(const std::vector<uint32_t> &fcs, const std::vector<std::string> &records,
                     size_t index_size) {
  std::string page(512, '\0');
  size_t runs = fcs.size() - 1;
  page.replace(0, 4 * fcs.size(), u32s(fcs));
  size_t end = 511;
  for (size_t i = 0; i < runs; ++i) {
    if (records[i].empty()) continue;
    end = (end - records[i].size()) & ~size_t{1};
    page.replace(end, records[i].size(), records[i]);
    page[4 * fcs.size() + i * index_size] = static_cast<char>(end / 2);
  }
  page[511] = static_cast<char>(runs);
  return page;
}

// A CHPX record: its size byte, then the grpprl.
std::string chpx(const std::string &grpprl) { return char(grpprl.size()) + grpprl; }

// A main stream of `pages` pages (the first for the bin table at 0x100),
// with page 1 on given.
std::string stream_with_pages(const std::string &bin_table, const std::vector<std::string> &pages) {
  std::string s(512, '\0');
  s.replace(0x100, bin_table.size(), bin_table);
  for (const std::string &p : pages) s += p;
  return s;
}

std::vector<std::pair<uint32_t, uint32_t>> run_bounds(fkp_reader &r) {
  std::vector<std::pair<uint32_t, uint32_t>> out;
  for (size_t i = 0; r.has_run(i); ++i) out.push_back({r.run(i).fc_start, r.run(i).fc_end});
  return out;
}

// The grpprl of run i as a string.
std::string chpx_of(fkp_reader &r, size_t i) {
  std::span<const unsigned char> grpprl = r.chpx(r.run(i));
  return std::string(grpprl.begin(), grpprl.end());
}

TEST(SprmReaderTest, ReadsOperandsOfEachSize) {
  struct sprm_case {
    const char *name;
    bool word97;
    std::string grpprl;
    std::vector<std::pair<uint16_t, size_t>> expected;  // opcode, operand size
  };
  const sprm_case cases[] = {
      {"Word 97 fixed sizes", true,
       std::string("\x3C\x08\x01" "\x4F\x4A\x03\x00" "\x03\x68\x01\x02\x03\x04" "\x08\xEA\x01\xCC\x00", 18),
       {{0x083C, 1}, {0x4A4F, 2}, {0x6803, 4}, {0xEA08, 3}}},
      {"Word 97 counted, tab changes with 255, table definition", true,
       std::string("\x57\xCA\x02xy" "\x15\xC6\xFF\x01" "abcd\x02" "efghij" "\x08\xD6\x03\x00" "klmn", 28),
       {{0xCA57, 3}, {0xC615, 13}, {0xD608, 4}}},
      {"Word 97 stops at an invalid opcode", true, std::string("\x3C\x08\x01\x00\x07\x01", 6),
       {{0x083C, 1}}},
      {"Word 97 stops at a sprm that does not fit", true, std::string("\x3C\x08\x01\x4F\x4A\x03", 6),
       {{0x083C, 1}}},
      {"Word 6 sizes from the table", false,
       std::string("\x5D\x03\x00" "\x49\x01\xCC\x00" "\x44\x04\x01\x02\x03\x04" "\x53" "\x5C\x81", 16),
       {{93, 2}, {73, 3}, {68, 5}, {83, 0}, {92, 1}}},
      {"Word 6 tab changes with 255", false, std::string("\x17\xFF\x00\x01xyz\x41\x01", 9),
       {{23, 6}, {65, 1}}},
      {"Word 6 stops at an opcode of unknown size", false, std::string("\x5C\x01\x6A\x00\x5D\x01\x00", 7),
       {{92, 1}}},
  };
  for (const sprm_case &c : cases) {
    std::vector<std::pair<uint16_t, size_t>> got;
    sprm_reader reader(span_of(c.grpprl), c.word97);
    for (sprm s; reader.next(&s);) got.push_back({s.op, s.operand.size()});
    EXPECT_EQ(c.expected, got) << c.name;
  }
}

// The bytes of a table definition sprm (opcode op of op_size bytes): cell
// boundaries bounds, and a cell record of record bytes, rgf first, for each
// of flags (which may be fewer than the cells).
std::string table_definition(uint16_t op, int op_size, const std::vector<int16_t> &bounds,
                             const std::vector<uint16_t> &flags, size_t record) {
  std::string operand(1, static_cast<char>(bounds.size() - 1));
  for (int16_t b : bounds) operand += std::string{static_cast<char>(b & 0xFF), static_cast<char>((b >> 8) & 0xFF)};
  for (uint16_t f : flags) {
    std::string tc(record, '\0');
    tc[0] = static_cast<char>(f & 0xFF);
    tc[1] = static_cast<char>(f >> 8);
    operand += tc;
  }
  const size_t cb = operand.size() + 1;
  std::string bytes{static_cast<char>(op & 0xFF)};
  if (op_size == 2) bytes.push_back(static_cast<char>(op >> 8));
  return bytes + std::string{static_cast<char>(cb & 0xFF), static_cast<char>(cb >> 8)} + operand;
}

// A row's cells, merges and header flag in both generations; the row's left
// edge and gap move the boundaries; cells beyond the records have no flags.
TEST(TableRowTest, ReadsCellsMergesAndHeader) {
  table_row_props w97;
  std::string grpprl = std::string("\x04\x34\x01", 3) +
                       table_definition(0xD608, 2, {-108, 1000, 2000, 3000}, {0x0061, 0x0022}, 20) +
                       std::string("\x02\x96\x64\x00", 4) + std::string("\x01\x96\x00\x00", 4);
  apply_table_sprms(span_of(grpprl), true, &w97);
  // The gap of 100 moves the first boundary from -108 to -208; the left
  // edge 0 then moves every boundary by 0 - (-208 + 100).
  EXPECT_EQ((std::vector<int32_t>{-100, 1108, 2108, 3108}), w97.bounds);
  EXPECT_EQ((std::vector<uint16_t>{0x0061, 0x0022, 0}), w97.flags);
  EXPECT_TRUE(w97.header);
  table_row_props w6;
  grpprl = table_definition(190, 1, {0, 500, 1500}, {0x0002, 0x0001}, 10) + std::string("\xBA\x00", 2);
  apply_table_sprms(span_of(grpprl), false, &w6);
  EXPECT_EQ((std::vector<int32_t>{0, 500, 1500}), w6.bounds);
  EXPECT_EQ((std::vector<uint16_t>{0x0002, 0x0001}), w6.flags);
  EXPECT_FALSE(w6.header);
}

TEST(FkpReaderTest, ReadsTheRunsOfEveryPageInFileOrder) {
  // Word 6: u16 page numbers. Page 1 has three runs, page 2 two.
  std::string page1 = fkp_page({100, 110, 120, 130}, {chpx("\x5C\x01"), "", chpx(std::string("\x5D\x03\x00", 3))}, 1);
  std::string page2 = fkp_page({130, 150, 160}, {"", chpx("\x5A\x01")}, 1);
  std::string bins = u32s({100, 130, 160}) + std::string("\x01\x00\x02\x00", 4);
  memory_stream main(stream_with_pages(bins, {page1, page2}));
  fkp_reader reader;
  bin_table_place place{{0x100, static_cast<uint32_t>(bins.size())}, 0, 0};
  ASSERT_TRUE(reader.load(main.stream(), main.stream(), place, fkp_kind::character, false));
  std::vector<std::pair<uint32_t, uint32_t>> expected = {
      {100, 110}, {110, 120}, {120, 130}, {130, 150}, {150, 160}};
  EXPECT_EQ(expected, run_bounds(reader));
  EXPECT_EQ(std::string("\x5C\x01"), chpx_of(reader, 0));
  EXPECT_TRUE(chpx_of(reader, 1).empty());
  EXPECT_EQ(3u, chpx_of(reader, 2).size());
  // Runs are found by position on either page, back and forth, and their
  // records read from the page they lie on.
  EXPECT_EQ(4u, reader.first_ending_after(159));
  EXPECT_EQ(std::string("\x5A\x01"), chpx_of(reader, 4));
  EXPECT_EQ(2u, reader.first_ending_after(125));
  EXPECT_EQ(0u, reader.first_ending_after(99));
  EXPECT_EQ(std::string("\x5C\x01"), chpx_of(reader, 0));
  EXPECT_FALSE(reader.has_run(reader.first_ending_after(160)));
  // A reader that finds runs by position before reading them in order
  // reads the same runs.
  fkp_reader by_position;
  bin_table_place listed{{0x100, static_cast<uint32_t>(bins.size())}, 0, 0};
  ASSERT_TRUE(by_position.load(main.stream(), main.stream(), listed, fkp_kind::character, false));
  EXPECT_EQ(3u, by_position.first_ending_after(130));
  EXPECT_EQ(expected, run_bounds(by_position));

  // The same pages listed by a Word 6 table that names only the first, with
  // the FIB's count of two consecutive pages from page 1.
  std::string short_bins = u32s({100, 160}) + std::string("\x01\x00", 2);
  memory_stream short_main(stream_with_pages(short_bins, {page1, page2}));
  place = {{0x100, static_cast<uint32_t>(short_bins.size())}, 1, 2};
  ASSERT_TRUE(reader.load(short_main.stream(), short_main.stream(), place, fkp_kind::character, false));
  EXPECT_EQ(expected, run_bounds(reader));

  // Word 97: u32 page numbers, of which only the low 22 bits count.
  std::string bins97 = u32s({100, 130, 160, 0x00400001, 2});
  memory_stream main97(stream_with_pages(bins97, {page1, page2}));
  place = {{0x100, static_cast<uint32_t>(bins97.size())}, 0, 0};
  ASSERT_TRUE(reader.load(main97.stream(), main97.stream(), place, fkp_kind::character, true));
  EXPECT_EQ(expected, run_bounds(reader));
}

TEST(FkpReaderTest, KeepsTheSoundPartOfDamagedPages) {
  struct damage_case {
    const char *name;
    std::string page;
    std::vector<std::pair<uint32_t, uint32_t>> expected;
  };
  std::string bad_offset = fkp_page({10, 20, 30, 40}, {chpx("\x5C\x01"), chpx("\x5C\x01"), ""}, 1);
  bad_offset[4 * 4 + 1] = 3;  // the second run's record would lie among the positions
  std::string huge_count = fkp_page({10, 20}, {chpx("\x5C\x01")}, 1);
  huge_count[511] = static_cast<char>(200);  // more runs than the page can index
  std::string backwards = fkp_page({10, 20, 15, 40}, {"", "", ""}, 1);
  const damage_case cases[] = {
      {"A record offset into the index ends the page", bad_offset, {{10, 20}}},
      {"A run count beyond the page is cut to what fits", huge_count, {}},
      {"Positions that go backwards end the page", backwards, {{10, 20}}},
  };
  for (const damage_case &c : cases) {
    std::string bins = u32s({10, 40}) + std::string("\x01\x00", 2);
    memory_stream main(stream_with_pages(bins, {c.page}));
    fkp_reader reader;
    bin_table_place place{{0x100, static_cast<uint32_t>(bins.size())}, 0, 0};
    ASSERT_TRUE(reader.load(main.stream(), main.stream(), place, fkp_kind::character, false));
    if (c.expected.empty()) {
      // Whatever runs remain lie within the page's positions.
      for (size_t i = 0; reader.has_run(i); ++i)
        EXPECT_LE(reader.run(i).fc_start, reader.run(i).fc_end) << c.name;
    } else {
      EXPECT_EQ(c.expected, run_bounds(reader)) << c.name;
    }
  }
  // A table beyond its stream, or pages beyond it: no runs, no failure.
  memory_stream tiny(std::string(600, '\0'));
  fkp_reader reader;
  EXPECT_FALSE(reader.load(tiny.stream(), tiny.stream(), {{0x200, 0x100}, 0, 0},
                           fkp_kind::character, false));
  std::string far_bins = u32s({10, 40}) + std::string("\x50\x00", 2);
  memory_stream far(stream_with_pages(far_bins, {}));
  EXPECT_TRUE(reader.load(far.stream(), far.stream(),
                          {{0x100, static_cast<uint32_t>(far_bins.size())}, 0, 0},
                          fkp_kind::character, false));
  EXPECT_FALSE(reader.has_run(0));

  // A table that names pages without runs over and over, then a page with
  // runs: the records of that page are still found.
  std::string empty_page(512, '\0');
  std::string page = fkp_page({10, 20, 40}, {chpx("\x5C\x01"), chpx("\x5A\x01")}, 1);
  std::string repeated_bins = u32s({10, 10, 10, 10, 40}) + std::string("\x01\x00\x01\x00\x01\x00\x02\x00", 8);
  memory_stream repeated(stream_with_pages(repeated_bins, {empty_page, page}));
  ASSERT_TRUE(reader.load(repeated.stream(), repeated.stream(),
                          {{0x100, static_cast<uint32_t>(repeated_bins.size())}, 0, 0},
                          fkp_kind::character, false));
  std::vector<std::pair<uint32_t, uint32_t>> expected = {{10, 20}, {20, 40}};
  EXPECT_EQ(expected, run_bounds(reader));
  EXPECT_EQ(1u, reader.first_ending_after(25));
  EXPECT_EQ(std::string("\x5A\x01"), chpx_of(reader, 1));
}

TEST(FkpReaderTest, ReadsParagraphRecordsOfBothGenerations) {
  // Word 97: 13-byte index records; a size byte counting words less itself,
  // or 0 and a count of words in the next byte. Word 6: 7-byte index records
  // and a count of words.
  struct papx_case {
    bool word97;
    std::string record;
    uint16_t istd;
    std::string grpprl;
  };
  const papx_case cases[] = {
      {true, std::string("\x03\x05\x00\x16\x24\x01", 6), 5, std::string("\x16\x24\x01", 3)},
      {true, std::string("\x00\x02\x07\x00\x16\x24", 6), 7, std::string("\x16\x24", 2)},
      {false, std::string("\x02\x03\x00\x18\x01", 5), 3, std::string("\x18\x01", 2)},
  };
  for (const papx_case &c : cases) {
    std::string page = fkp_page({10, 20, 30}, {c.record, ""}, c.word97 ? 13 : 7);
    std::string bins = c.word97 ? u32s({10, 30, 1}) : u32s({10, 30}) + std::string("\x01\x00", 2);
    memory_stream main(stream_with_pages(bins, {page}));
    fkp_reader reader;
    bin_table_place place{{0x100, static_cast<uint32_t>(bins.size())}, 0, 0};
    ASSERT_TRUE(reader.load(main.stream(), main.stream(), place, fkp_kind::paragraph, c.word97));
    ASSERT_TRUE(reader.has_run(1));
    ASSERT_FALSE(reader.has_run(2));
    uint16_t istd = 99;
    std::span<const unsigned char> grpprl;
    ASSERT_TRUE(reader.papx(reader.run(0), &istd, &grpprl));
    EXPECT_EQ(c.istd, istd);
    EXPECT_EQ(c.grpprl, std::string(grpprl.begin(), grpprl.end()));
    EXPECT_FALSE(reader.papx(reader.run(1), &istd, &grpprl));
    EXPECT_EQ(0, istd);
  }
}

TEST(SectionsTest, ReadsEachSectionsPropertiesWhereverTheyLie) {
  // Word 6 section properties: B without an outline format, A and C with
  // one (numbers from 3); C lies across the end of the first stretch that
  // is read of the stream, and one runs past the stream's end. Sections
  // name them out of order, twice, not at all, or beyond the stream.
  const std::string outline = word6_olst_sprm({word6_anlv(0, 0, 1, 3)}, ".", false);
  std::string main(0x40000, '\0');
  const uint32_t sepx_b = 0x200, sepx_c = 0x200 + 0x20000 - 100, sepx_a = 0x30000;
  const uint32_t cut = 0x3FFFE, none = 0xFFFFFFFF, beyond = 0x50000;
  put_u16(&main, sepx_b, 2);
  main.replace(sepx_b + 2, 2, "\x8E\x02");
  for (uint32_t at : {sepx_a, sepx_c}) {
    put_u16(&main, at, static_cast<uint16_t>(outline.size()));
    main.replace(at + 2, outline.size(), outline);
  }
  put_u16(&main, cut, 0x100);
  const std::vector<uint32_t> places = {sepx_a, sepx_b, sepx_a, none, cut, beyond, sepx_c};
  std::string plc = u32s({0, 10, 20, 30, 40, 50, 60, 70});
  for (uint32_t fc : places) {
    std::string sed(12, '\0');
    put_u32(&sed, 2, fc);
    plc += sed;
  }
  main.replace(0x100, plc.size(), plc);
  memory_stream stream(main);
  const std::vector<section_numbering> sections = read_sections(
      stream.stream(), stream.stream(), {0x100, static_cast<uint32_t>(plc.size())}, false);
  ASSERT_EQ(places.size(), sections.size());
  const bool has_outline[] = {true, false, true, false, false, false, true};
  for (size_t i = 0; i < sections.size(); ++i) {
    EXPECT_EQ(10 * i, sections[i].cp) << i;
    EXPECT_EQ(has_outline[i], sections[i].has_outline) << i;
    if (has_outline[i]) {
      EXPECT_EQ(3, sections[i].outline.level[0].start) << i;
    }
  }
}

TEST(FontTableTest, ReadsNamesAndCharacterSets) {
  std::string w6 = word6_font("Times New Roman", 0) + word6_font("Times New Roman Cyr", 204);
  std::string w6_table = std::string(2, '\0') + w6;
  put_u16(&w6_table, 0, static_cast<uint16_t>(w6_table.size()));
  std::vector<font_entry> fonts = parse_font_table(span_of(w6_table), false);
  ASSERT_EQ(2u, fonts.size());
  EXPECT_EQ("Times New Roman Cyr", fonts[1].name);
  EXPECT_EQ(204, fonts[1].charset);
  // The table's size cuts off what follows it.
  fonts = parse_font_table(span_of(w6_table + word6_font("Extra", 0)), false);
  EXPECT_EQ(2u, fonts.size());

  std::string w97_table = std::string("\x03\x00\x00\x00", 4) + word97_font(u"Arial", 0) +
                          word97_font(u"MS \u660E\u671D", 128) + word97_font(u"Symbol", 2);
  fonts = parse_font_table(span_of(w97_table), true);
  ASSERT_EQ(3u, fonts.size());
  EXPECT_EQ("MS \xE6\x98\x8E\xE6\x9C\x9D", fonts[1].name);
  EXPECT_EQ(128, fonts[1].charset);
  EXPECT_EQ("Symbol", fonts[2].name);
  // A record cut short ends the table; the fonts before it stay.
  fonts = parse_font_table(span_of(w97_table.substr(0, w97_table.size() - 3)), true);
  EXPECT_EQ(2u, fonts.size());
  // A count larger than the records present.
  w97_table[0] = 9;
  EXPECT_EQ(3u, parse_font_table(span_of(w97_table), true).size());
}

TEST(CharacterRunsTest, AppliesSprmsOverTheStyleValues) {
  char_properties style;
  style.ftc = 2;
  style.caps = true;
  struct chp_case {
    const char *name;
    bool word97;
    std::string grpprl;
    char_properties expected;
  };
  auto with = [&](auto change) {
    char_properties p = style;
    change(p);
    return p;
  };
  const chp_case cases[] = {
      {"Word 6 font, language, hidden, deleted, special", false,
       std::string("\x5D\x03\x00\x61\x19\x04\x5C\x01\x41\x01\x75\x01", 12),
       with([](char_properties &p) { p.ftc = 3; p.lid = 0x0419; p.vanish = p.deleted = p.special = true; })},
      {"Word 6 toggles against the style: 0x81 inverts, 0x80 keeps", false,
       std::string("\x5B\x81\x5A\x80\x5A\x81", 6),
       with([](char_properties &p) { p.caps = false; p.small_caps = true; })},
      {"Word 6 charset override", false, std::string("\x49\x01\xCC\x00", 4),
       with([](char_properties &p) { p.has_charset = true; p.charset = 204; })},
      {"Word 97 fonts and language", true,
       std::string("\x4F\x4A\x05\x00\x50\x4A\x06\x00\x51\x4A\x07\x00\x6D\x48\x07\x04", 16),
       with([](char_properties &p) { p.ftc = 5; p.ftc_east = 6; p.ftc_other = 7; p.lid = 0x0407; })},
      {"Word 97 flags; reset to the style keeps special", true,
       std::string("\x55\x08\x01\x3C\x08\x01\x33\x2A\x00\x00\x08\x01", 12),
       with([](char_properties &p) { p.special = true; p.deleted = true; })},
      {"Word 97 inserted symbol: its font, then its character", true,
       std::string("\x09\x6A\x03\x00\xFC\xF0", 6),
       with([](char_properties &p) { p.has_symbol = true; p.symbol_ftc = 3; p.symbol_char = 0xF0FC; })},
      {"Word 97 inserted symbol cut short", true, std::string("\x09\x6A\x03\x00\xFC", 5), style},
  };
  for (const chp_case &c : cases) {
    char_properties got = style;
    apply_character_sprms(span_of(c.grpprl), c.word97, style, &got);
    const char_properties &e = c.expected;
    EXPECT_EQ(e.ftc, got.ftc) << c.name;
    EXPECT_EQ(e.ftc_east, got.ftc_east) << c.name;
    EXPECT_EQ(e.ftc_other, got.ftc_other) << c.name;
    EXPECT_EQ(e.lid, got.lid) << c.name;
    EXPECT_EQ(e.has_charset, got.has_charset) << c.name;
    EXPECT_EQ(e.charset, got.charset) << c.name;
    EXPECT_EQ(e.vanish, got.vanish) << c.name;
    EXPECT_EQ(e.deleted, got.deleted) << c.name;
    EXPECT_EQ(e.caps, got.caps) << c.name;
    EXPECT_EQ(e.small_caps, got.small_caps) << c.name;
    EXPECT_EQ(e.special, got.special) << c.name;
    EXPECT_EQ(e.has_symbol, got.has_symbol) << c.name;
    EXPECT_EQ(e.symbol_ftc, got.symbol_ftc) << c.name;
    EXPECT_EQ(e.symbol_char, got.symbol_char) << c.name;
  }
}

}  // namespace
