#include "input/summary/document_summary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cfb_builder.h"
#include "input/summary/property_set.h"
#include "memory_stream.h"
#include "property_set_builder.h"

namespace {

using namespace std::string_literals;

property_section section_of(const std::string &set) {
  return property_section::find(span_of(set), summary_fmtid);
}

std::string string_of(const property_section &s, uint32_t pid) {
  std::string out;
  return s.string(pid, &out) ? out : "(none)";
}

// 2003-11-07T16:14:00Z as a FILETIME.
const uint64_t november_2003 = 127126952400000000;

TEST(PropertySetTest, StringsReadInTheSetsCodePage) {
  struct code_page_case {
    const char *name;
    std::string code_page;  // the code page property; empty: none
    std::string stored;     // the title as stored
    const char *expected;
  };
  const code_page_case cases[] = {
      {"no code page: Windows-1252", "", vt_lpstr("caf\xE9\0"s), "caf\u00E9"},
      // Writers pad inside the declared size: the text ends at its first NUL.
      {"padded with NULs", vt_i2(1252), vt_lpstr("Anna\0\0\0\0"s), "Anna"},
      {"Cyrillic", vt_i2(1251), vt_lpstr("\xCE\xCF\xC5\xD0\0"s), "\u041E\u041F\u0415\u0420"},
      {"Big5 pairs", vt_i2(950), vt_lpstr("\xB0\xD1\xA6\xD2\0"s), "\u53C3\u8003"},
      // UTF-8 is stored as the signed -535; a stray byte reads as Windows-1252.
      {"UTF-8", vt_i2(-535), vt_lpstr("\xE5\x8F\x83\xE8\x80\x83\0"s), "\u53C3\u8003"},
      {"malformed UTF-8", vt_i2(-535), vt_lpstr("a\x80z\0"s), "a\u20ACz"},
      {"UTF-16 in an LPSTR", vt_i2(1200), vt_lpstr("\x41\x00\x03\x04\x00\x00"s), "A\u0403"},
      {"LPWSTR whatever the code page", vt_i2(1251), vt_lpwstr(u"\u4E2D\U0001D11E"),
       "\u4E2D\U0001D11E"},
  };
  for (const code_page_case &c : cases) {
    std::vector<stored_property> properties = {{2, c.stored}};
    if (!c.code_page.empty()) properties.insert(properties.begin(), {1, c.code_page});
    std::string set = property_set(summary_fmtid, properties);
    EXPECT_EQ(c.expected, string_of(section_of(set), 2)) << c.name;
  }
}

TEST(PropertySetTest, ValuesOfOtherTypesOrOutsideTheSectionAreAbsent) {
  std::string set = property_set(summary_fmtid, {{2, vt_i4(7)},
                                              {14, vt_i4(96)},
                                              {15, vt_lpstr("x\0"s)},
                                              {12, vt_filetime(november_2003)},
                                              {6, "\x1E\0\0\0\xE8\x03\0\0abc\0"s}});
  property_section s = section_of(set);
  int32_t count = 0;
  uint64_t time = 0;
  EXPECT_EQ("(none)", string_of(s, 2));   // a number, not a string
  EXPECT_EQ("(none)", string_of(s, 6));   // a length past the section
  EXPECT_EQ("(none)", string_of(s, 99));  // absent
  EXPECT_TRUE(s.integer(14, &count));
  EXPECT_EQ(96, count);
  EXPECT_FALSE(s.integer(15, &count));
  EXPECT_TRUE(s.filetime(12, &time));
  EXPECT_EQ(november_2003, time);
  // Another format id, or a set that does not start with the byte order
  // mark, has no section at all.
  EXPECT_EQ("(none)", string_of(property_section::find(span_of(set), document_summary_fmtid), 15));
  std::string unmarked = set;
  unmarked[0] = 0;
  EXPECT_EQ("(none)", string_of(section_of(unmarked), 15));
}

// Every cut of a sound set, and every byte of it changed, reads within the
// bytes (the sanitizers watch) and gives each value whole or not at all.
TEST(PropertySetTest, CutOrDamagedSetsStayWithinTheirBytes) {
  const std::string set = property_set(
      summary_fmtid, {{1, vt_i2(1252)}, {2, vt_lpstr("Title\0"s)}, {4, vt_lpwstr(u"Ann")},
                   {13, vt_filetime(november_2003)}, {15, vt_i4(12)}});
  for (size_t cut = 0; cut <= set.size(); ++cut) {
    std::vector<unsigned char> bytes(set.begin(), set.begin() + static_cast<long>(cut));
    property_section s = property_section::find(bytes, summary_fmtid);
    std::string title = string_of(s, 2);
    EXPECT_TRUE(title == "Title" || title == "(none)") << cut;
  }
  for (size_t at = 0; at < set.size(); ++at) {
    for (unsigned char value : {0x00, 0x7F, 0xFF}) {
      std::vector<unsigned char> bytes(set.begin(), set.end());
      bytes[at] = value;
      property_section s = property_section::find(bytes, summary_fmtid);
      std::string text;
      int32_t count;
      uint64_t time;
      for (uint32_t pid = 0; pid < 20; ++pid) {
        s.string(pid, &text);
        s.integer(pid, &count);
        s.filetime(pid, &time);
      }
    }
  }
}

TEST(DocumentSummaryTest, DatesInIsoFormat) {
  const std::pair<uint64_t, const char *> cases[] = {
      {0, ""},  // no date
      {1, "1601-01-01T00:00:00Z"},
      {november_2003, "2003-11-07T16:14:00Z"},
      {125962560000000000, "2000-02-29T00:00:00Z"},
      {116444735990000000, "1969-12-31T23:59:59Z"},
      {2650467743990000000, "9999-12-31T23:59:59Z"},
      {2650467744000000000, ""},  // the year 10000
      {UINT64_MAX, ""},
  };
  for (const auto &c : cases) EXPECT_EQ(c.second, iso_date_of_filetime(c.first)) << c.first;
}

// The properties of the compound file held in bytes.
document_summary summary_of(const std::string &bytes) {
  compound_file file(std::make_shared<std::istringstream>(bytes));
  EXPECT_TRUE(file.load());
  return read_document_summary(file);
}

TEST(DocumentSummaryTest, ReadsBothSetsAndKeepsTextsOnOneLine) {
  std::string summary = property_set(
      summary_fmtid, {{1, vt_i2(1252)},
                   {2, vt_lpstr("  Annual\r\nreport\t \0"s)},
                   {3, vt_lpstr("\0\0\0"s)},  // empty: absent
                   {4, vt_lpstr("J\xF6rg\0"s)},
                   {9, vt_lpstr("12\0"s)},
                   {12, vt_filetime(november_2003)},
                   {13, vt_filetime(0)},
                   {14, vt_i4(3)},
                   {16, vt_i4(-1)}});
  std::string document = property_set(document_summary_fmtid, {{1, vt_i2(-535)},
                                                            {2, vt_lpstr("Science\0"s)},
                                                            {15, vt_lpstr("A&M \xE2\x80\x9CLtd\xE2\x80\x9D\0"s)}});
  document_summary s = summary_of(build_compound_file(
      {{"\005SummaryInformation", summary}, {"\005DocumentSummaryInformation", document}}).bytes);
  EXPECT_EQ("Annual report", s.title);
  EXPECT_EQ("", s.subject);
  EXPECT_EQ("J\u00F6rg", s.author);
  EXPECT_EQ("12", s.revision);
  EXPECT_EQ("2003-11-07T16:14:00Z", s.created);
  EXPECT_EQ("", s.last_saved);
  EXPECT_EQ(3, s.pages.value_or(0));
  EXPECT_FALSE(s.words.has_value());
  EXPECT_EQ(-1, s.characters.value_or(0));
  EXPECT_EQ("Science", s.category);
  EXPECT_EQ("A&M \u201CLtd\u201D", s.company);
  EXPECT_EQ("", s.manager);
}

TEST(DocumentSummaryTest, AbsentSetsGiveNoProperties) {
  document_summary s = summary_of(build_compound_file({{"WordDocument", std::string(600, 'x')}}).bytes);
  EXPECT_EQ("", s.title);
  EXPECT_FALSE(s.pages.has_value());
  EXPECT_EQ("", s.company);
}

// An embedded object keeps property sets of its own in a storage of the
// root: only the root's are the document's. A directory whose tree loops
// is searched entry by entry.
TEST(DocumentSummaryTest, OnlyTheRootStoragesSetCounts) {
  std::string embedded = property_set(summary_fmtid, {{2, vt_lpstr("Embedded chart\0"s)}});
  std::string own = property_set(summary_fmtid, {{2, vt_lpstr("The report\0"s)}});
  cfb_layout layout = build_compound_file(
      {{"ObjectPool", ""}, {"\005SummaryInformation", embedded}, {"\005SummaryInformation", own}});
  // Entry 1 becomes a storage holding entry 2; entry 3 is its sibling.
  const size_t dir = 512 * (size_t{layout.dir_sector} + 1);
  layout.bytes[dir + 128 + 0x42] = 1;
  put_u32(&layout.bytes, dir + 128 + 0x4C, 2);
  put_u32(&layout.bytes, dir + 128 + 0x48, 3);
  put_u32(&layout.bytes, dir + 256 + 0x48, 0xFFFFFFFF);
  EXPECT_EQ("The report", summary_of(layout.bytes).title);
  put_u32(&layout.bytes, dir + 384 + 0x48, 1);  // a loop
  EXPECT_EQ("Embedded chart", summary_of(layout.bytes).title);
}

// The values the format documentation lists for real documents.
TEST(DocumentSummaryTest, CorpusDocumentsKeepTheirProperties) {
  std::filesystem::path corpus(QUILLO_CORPUS_DIR);
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus";
  auto read = [&](const char *name) {
    compound_file file(std::make_shared<std::ifstream>(corpus / name, std::ios::binary));
    EXPECT_TRUE(file.load()) << name;
    return read_document_summary(file);
  };
  document_summary chinese = read("TestChineseProperties.doc");
  EXPECT_EQ("\u53C3\u8003\u8CC7\u6599", chinese.title);
  EXPECT_EQ("\u96C5\u864E", chinese.author);
  EXPECT_EQ("\u65B0\u805E\u8207\u5A92\u9AD4", chinese.subject);
  EXPECT_EQ("7", chinese.revision);
  EXPECT_EQ("2003-11-07T16:14:00Z", chinese.created);
  EXPECT_EQ(345, chinese.words.value_or(0));
  EXPECT_EQ("\u79D1\u5B78", chinese.category);
  EXPECT_EQ("Computer Associates Intl.", chinese.company);
  document_summary russian = read("Bug50955.doc");
  EXPECT_EQ("\u041E\u041F\u0415\u0420\u0410\u0426\u0418\u042F \"\u0425\u0410\u041E\u0421\"",
            russian.title);
  EXPECT_EQ("ONLINE LIBRARY", russian.author);
  EXPECT_EQ(74815, russian.words.value_or(0));
  EXPECT_EQ("A&M", russian.company);
}

}  // namespace
