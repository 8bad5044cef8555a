#include "input/word/word_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "cfb_builder.h"
#include "input/word/piece_table.h"
#include "input/word/text_runs.h"
#include "word_formatting.h"

namespace {

std::unique_ptr<std::streambuf> open_bytes(const std::string &bytes, word_open_status *status) {
  return open_word_document(std::make_unique<std::istringstream>(bytes), false, status);
}

std::unique_ptr<document_buffer> open_bytes_all(const std::string &bytes, word_open_status *status) {
  return open_word_document(std::make_unique<std::istringstream>(bytes), true, status);
}

std::unique_ptr<std::streambuf> open_file(const std::filesystem::path &path, word_open_status *status) {
  return open_word_document(std::make_unique<std::ifstream>(path, std::ios::binary), false, status);
}

std::string read_all(std::streambuf *buf) {
  std::istream in(buf);
  std::string out;
  for (int c; (c = in.get()) != EOF;) out.push_back(static_cast<char>(c));
  return out;
}

std::string word_file(const word_layout &layout) { return build_compound_file(word_streams(layout)).bytes; }

piece_layout narrow(std::string bytes) { return {std::move(bytes), false}; }
piece_layout wide(const std::u16string &text) { return {wide_text(text), true}; }

word_layout layout_of(uint16_t nfib, uint16_t flags, std::vector<piece_layout> pieces) {
  word_layout layout;
  layout.nfib = nfib;
  layout.flags = flags;
  layout.pieces = std::move(pieces);
  return layout;
}

// Main text 5, footnotes 4, headers 3, annotations 2, endnotes 3, text boxes 2.
word_layout with_all_parts(word_layout layout) {
  const uint32_t counts[8] = {5, 4, 3, 0, 2, 3, 2, 0};
  for (int i = 0; i < 8; ++i) layout.ccp[i] = counts[i];
  return layout;
}

const char all_parts[] = "Main\rFtn\rHdrAnEdnTb";

struct text_case {
  const char *name;
  word_layout layout;
  std::string expected;
};

TEST(WordDocumentTest, DeliversTheCharacterStreamOfEachKindOfDocument) {
  const uint16_t complex = 0x0004, ext_char = 0x1000;
  const text_case cases[] = {
      {"Word 6 unpieced text reads as Windows-1252",
       layout_of(104, 0, {narrow("Caf\xE9 \x93ok\x94\x13 PAGE \x14" "1\x15\r")}),
       "Caf\u00E9 \u201Cok\u201D\x13 PAGE \x14" "1\x15\r"},
      {"Word 6 fast-saved pieces come in character order",
       layout_of(101, complex, {narrow("One "), narrow("two\x07"), narrow("\x07\r")}), "One two\x07\x07\r"},
      // A unit below 0x3000 is a byte of the code page (here Windows-1252),
      // a higher one two bytes, of which the first character stands.
      {"Word 6 in its extended character set: fast-saved pieces of two bytes a character",
       layout_of(104, complex | ext_char, {wide(u"Many "), wide(u"thanks \x1092\x00E9\x350D\r")}),
       "Many thanks \u2019\u00E95\r"},
      {"Word 6 in its extended character set: unpieced text",
       layout_of(104, ext_char, {wide(u"Caf\x00E9\r")}), "Caf\u00E9\r"},
      {"Word 97 compressed piece reads as Windows-1252",
       layout_of(193, 0, {narrow("A\x80 \x96 b\x81\x0B" "c\x0C\r")}),
       "A\u20AC \u2013 b\u0081\x0B" "c\x0C\r"},
      {"Word 97 wide piece: every character as itself, pairs joined",
       layout_of(193, 0x0200, {wide(u"\u03B1\u20AC\u201Cq\u201D\u00E9\U0001D11E\u4E2D\x07\x02\r")}),
       "\u03B1\u20AC\u201Cq\u201D\u00E9\U0001D11E\u4E2D\x07\x02\r"},
      {"Symbol font characters become what they show",
       layout_of(193, 0, {wide(u"\xF061\xF0A3\xF0B3\xF0AE\xF0B7\xF020\xF080\xF0FF\r")}),
       "\u03B1\u2264\u2265\u2192\u2022 \uF080\uF0FF\r"},
      {"Lone surrogates each become U+FFFD",
       layout_of(193, 0, {wide(u"a\xDD1E" "b\xD834" "c\r\xD834"), wide(u"\xDD1E\r")}),
       "a\uFFFD" "b\uFFFD" "c\r\uFFFD\uFFFD\r"},
      {"Other characters between and after runs of eight and more ASCII characters",
       layout_of(193, 0, {wide(u"abcdefgh\u00E9ijklmnopq\U0001D11Erstuvwxy\xDD1Ez\xD834" "abcdefghij\xDD1E\r")}),
       "abcdefgh\u00E9ijklmnopq\U0001D11Erstuvwxy\uFFFDz\uFFFD" "abcdefghij\uFFFD\r"},
      {"Mixed pieces", layout_of(193, 0, {narrow("ab"), wide(u"cd"), narrow("e\r")}), "abcde\r"},
      {"Word 97: main text, footnotes, endnotes; no headers, annotations or boxes",
       with_all_parts(layout_of(193, 0, {narrow(all_parts)})), "Main\rFtn\rEdn"},
      {"Word 6: the same parts", with_all_parts(layout_of(104, 0, {narrow(all_parts)})),
       "Main\rFtn\rEdn"},
      {"Word 6 fast-saved: the same parts across pieces",
       with_all_parts(layout_of(104, complex, {narrow("Main\rFt"), narrow("n\rHdrAnEd"), narrow("nTb")})),
       "Main\rFtn\rEdn"},
      {"Word 6 text in full sectors", layout_of(105, 0, {narrow(std::string(6000, 'x') + "\r")}),
       std::string(6000, 'x') + "\r"},
  };
  for (const text_case &c : cases) {
    word_open_status status;
    auto buf = open_bytes(word_file(c.layout), &status);
    ASSERT_TRUE(buf) << c.name << ": status " << status;
    EXPECT_EQ(WORD_OPENED, status) << c.name;
    EXPECT_EQ(c.expected, read_all(buf.get())) << c.name;
  }
}

// Word 97 text in symbol fonts: each run's U+F0xx characters read in the
// run's font, also beyond the first plane and more of them than one read
// buffer holds; a run in a text font and text in the default font read them
// as the Symbol font's; an inserted symbol takes the place of its
// placeholder, in the symbol's own font, unless it is a control character.
TEST(WordDocumentTest, SymbolFontCharactersReadInTheirRunsFonts) {
  const size_t many = 40000;
  const std::u16string text =
      u"\uF061 " + std::u16string(many, u'\uF0FB') + u"\uF0A7\uF041\uF061(\uF04A(\r";
  word_layout layout = layout_of(193, 0x0200, {wide(text)});
  auto streams = word_streams(layout);
  word_formatting f;
  f.default_ftc = 3;
  f.fonts = {{"Times New Roman", 0}, {"Wingdings", 2}, {"Webdings", 2}, {"Arial", 0}};
  const std::string wingdings("\x4F\x4A\x01\x00", 4), webdings("\x4F\x4A\x02\x00", 4),
      times("\x4F\x4A\x00\x00", 4), tick_in_wingdings("\x09\x6A\x01\x00\xFC\xF0", 6),
      control("\x09\x6A\x01\x00\x0F\x00", 6);
  f.runs = {{2, ""},     {many + 1, wingdings}, {1, webdings},
            {1, times},  {1, tick_in_wingdings}, {1, wingdings},
            {1, control}, {1, ""}};
  add_word97_formatting(&streams[0].second, &streams[1].second, f);
  std::string expected = "\u03B1 ";
  for (size_t i = 0; i < many; ++i) expected += "\U0001F5F6";
  expected += "\u25AA\uFFFD\u03B1\u2713\u263A(\r";
  word_open_status status;
  auto buf = open_bytes(build_compound_file(streams).bytes, &status);
  ASSERT_TRUE(buf) << status;
  EXPECT_EQ(expected, read_all(buf.get()));
}

// Word 97 text without a font of its own reads its U+F0xx characters in
// the font of its character style, else of its paragraph's style, each
// style's font found through its bases (a cycle of bases cut where it
// closes); a run's own font comes first. Character runs cross paragraphs.
TEST(WordDocumentTest, SymbolFontCharactersReadInTheFontsOfTheirStyles) {
  const std::u16string text = u"\uF061 \uF0FC\r" u"\uF0FC\uF061\uF061\r" u"\uF0FC\uF0FC\r" u"\uF021\r";
  word_layout layout = layout_of(193, 0x0200, {wide(text)});
  auto streams = word_streams(layout);
  enum : uint16_t { TIMES, WINGDINGS, SYMBOL, WEBDINGS };
  auto font = [](uint16_t ftc) { return std::string("\x4F\x4A", 2) + char(ftc) + '\0'; };
  auto style = [](uint16_t istd) { return std::string("\x30\x4A", 2) + char(istd) + '\0'; };
  enum : uint16_t { NORMAL, ARROWS, BIG_ARROWS, PARAGRAPH_FONT, POINTERS, GREEK, LOOP, LOOP_TOO };
  word_formatting f;
  f.fonts = {{"Times New Roman", 0}, {"Wingdings", 2}, {"Symbol", 2}, {"Webdings", 2}};
  f.styles = {{0, "Normal", 0x0FFF, "", font(TIMES), 1},
              {0x0FFE, "Arrows", NORMAL, "", font(WINGDINGS), 1},
              {0x0FFE, "Big Arrows", ARROWS, "", "", 1},
              {65, "Default Paragraph Font", 0x0FFF, "", "", 2},
              {0x0FFE, "Pointers", PARAGRAPH_FONT, "", font(WINGDINGS), 2},
              {0x0FFE, "Greek", PARAGRAPH_FONT, "", font(SYMBOL), 2},
              {0x0FFE, "Loop", LOOP_TOO, "", "", 1},
              {0x0FFE, "Loop too", LOOP, "", font(WEBDINGS), 1}};
  f.paragraphs = {{4, NORMAL, ""}, {4, ARROWS, ""}, {3, BIG_ARROWS, ""}, {2, LOOP, ""}};
  f.runs = {{2, ""}, {1, style(POINTERS)}, {2, ""}, {1, font(TIMES)}, {1, style(GREEK)},
            {2, ""}, {1, style(PARAGRAPH_FONT)}, {3, ""}};
  add_word97_formatting(&streams[0].second, &streams[1].second, f);
  word_open_status status;
  auto buf = open_bytes(build_compound_file(streams).bytes, &status);
  ASSERT_TRUE(buf) << status;
  EXPECT_EQ("\u03B1 \u2713\r\u2713\u03B1\u03B1\r\u2713\u2713\r\uFFFD\r", read_all(buf.get()));
}

// Word 6/95 inserted symbols take the places of their placeholders: a
// symbol font's code read through the font's glyphs, a text font's in its
// code page (the language's for a font the table lacks); neither a control
// character nor a symbol whose operand is cut short is put in.
TEST(WordDocumentTest, Word6InsertedSymbolsReadInTheirFonts) {
  const std::string text = "a(b(c(d(e(f(g(h(i(j(\r";
  word_layout layout = layout_of(104, 0, {narrow(text)});
  auto streams = word_streams(layout);
  word_formatting f;
  f.fonts = {{"Times New Roman", 0}, {"Wingdings", 2}, {"Symbol", 2}, {"Webdings", 2},
             {"Arial Cyr", 204}};
  const auto symbol = word6_symbol_sprm;
  const std::string cut_short("\x4A\x02\x01\x00", 4);
  f.runs = {{1, ""}, {1, symbol(1, 0xF0)}, {1, ""}, {1, symbol(2, 0x61)}, {1, ""},
            {1, symbol(3, 0x61)}, {1, ""}, {1, symbol(4, 0xC6)}, {1, ""}, {1, symbol(0, 0x85)},
            {1, ""}, {1, symbol(99, 0xE9)}, {1, ""}, {1, symbol(1, 0x0F)}, {1, ""},
            {1, symbol(0, 0x81)}, {1, ""}, {1, symbol(0, 0x7F)}, {1, ""}, {1, cut_short},
            {1, ""}};
  add_word6_formatting(&streams.front().second, f);
  word_open_status status;
  auto buf = open_bytes(build_compound_file(streams).bytes, &status);
  ASSERT_TRUE(buf) << status;
  EXPECT_EQ("a\u21E8b\u03B1c\uFFFDd\u0416e\u2026f\u00E9g(h(i(j(\r", read_all(buf.get()));
}

TEST(WordDocumentTest, SkipsPropertyBlocksBeforeThePieceList) {
  word_layout layout = layout_of(193, 0, {narrow("text\r")});
  layout.clx_prefix = std::string("\x01\x03\x00" "abc\x01\x00\x00", 9);
  word_open_status status;
  auto buf = open_bytes(word_file(layout), &status);
  ASSERT_TRUE(buf);
  EXPECT_EQ("text\r", read_all(buf.get()));
}

TEST(WordDocumentTest, StreamsALargeDocumentWhoseTableNeedsExtensionSectors) {
  // Over 109 sectors of allocation table: their places continue beyond the
  // header. The text crosses many read buffers.
  std::string text;
  for (int i = 0; text.size() < (8u << 20); ++i) text += "line " + std::to_string(i) + "\r";
  word_open_status status;
  auto buf = open_bytes(word_file(layout_of(193, 0, {narrow(text)})), &status);
  ASSERT_TRUE(buf) << status;
  EXPECT_TRUE(read_all(buf.get()) == text);
}

// Bytes from memory whose reads fail (as on a damaged disk) once failing is set.
class failing_buffer : public std::stringbuf {
 public:
  explicit failing_buffer(const std::string &bytes) : std::stringbuf(bytes) {}
  bool failing = false;

 protected:
  std::streamsize xsgetn(char *s, std::streamsize n) override {
    if (failing) throw std::ios_base::failure("read error");  // the stream turns it into badbit
    return std::stringbuf::xsgetn(s, n);
  }
};

TEST(WordDocumentTest, TellsAFailedReadFromTheEndOfTheText) {
  for (bool fail : {false, true}) {
    auto file = std::make_unique<failing_buffer>(word_file(layout_of(193, 0, {narrow("text\r")})));
    failing_buffer *bytes = file.get();
    auto source = std::make_unique<std::istream>(bytes);
    word_open_status status;
    std::unique_ptr<document_buffer> buf = open_word_document(std::move(source), false, &status);
    ASSERT_TRUE(buf) << status;
    bytes->failing = fail;
    EXPECT_EQ(fail ? "" : "text\r", read_all(buf.get()));
    EXPECT_EQ(fail, buf->read_failed());
  }
}

TEST(WordDocumentTest, EncryptedDocumentsAreReportedAsSuch) {
  for (uint16_t nfib : {104, 193}) {
    word_open_status status;
    EXPECT_FALSE(open_bytes(word_file(layout_of(nfib, 0x0100, {narrow("secret\r")})), &status));
    EXPECT_EQ(WORD_ENCRYPTED, status) << nfib;
  }
}

TEST(WordDocumentTest, OtherFilesAreNotCompound) {
  for (const std::string &bytes : {std::string(), std::string("plain text\r"), std::string(4, '\xD0')}) {
    word_open_status status;
    EXPECT_FALSE(open_bytes(bytes, &status));
    EXPECT_EQ(WORD_NOT_COMPOUND, status) << bytes;
  }
}

struct damage_case {
  const char *name;
  std::function<void(cfb_layout *)> damage;
  bool text_survives = false;  // only the table stream is damaged
};

TEST(WordDocumentTest, DamagedStructuresAreRefused) {
  // The main stream is large enough for full sectors; the table stream lives
  // in the mini stream, over several mini sectors.
  word_layout layout = layout_of(193, 0, {narrow(std::string(5000, 'a') + "\r")});
  layout.clx_prefix = std::string("\x01\xC8\x00", 3) + std::string(200, 'p');
  auto set_fat = [](cfb_layout *f, uint32_t n, uint32_t v) { put_u32(&f->bytes, fat_entry_offset(n), v); };
  const damage_case cases[] = {
      {"cut in half", [](cfb_layout *f) { f->bytes.resize(f->bytes.size() / 2); }},
      {"cut inside the header", [](cfb_layout *f) { f->bytes.resize(300); }},
      {"main stream chain loops",
       [&](cfb_layout *f) { set_fat(f, f->start["WordDocument"] + 3, f->start["WordDocument"]); }},
      {"main stream chain leaves the file",
       [&](cfb_layout *f) { set_fat(f, f->start["WordDocument"] + 1, 0x00FFFFFF); }},
      {"main stream chain ends early", [&](cfb_layout *f) { set_fat(f, f->start["WordDocument"], 0xFFFFFFFE); }},
      {"directory chain loops", [&](cfb_layout *f) { set_fat(f, f->dir_sector, f->dir_sector); }},
      {"mini table chain loops", [&](cfb_layout *f) { set_fat(f, f->mini_fat_sector, f->mini_fat_sector); },
       true},
      {"mini chain loops",
       [](cfb_layout *f) { put_u32(&f->bytes, 512 * (f->mini_fat_sector + 1) + 4 * f->start["0Table"], f->start["0Table"]); },
       true},
      {"mini chain leaves the mini stream",
       [](cfb_layout *f) { put_u32(&f->bytes, 512 * (f->mini_fat_sector + 1) + 4 * f->start["0Table"], 5000); },
       true},
      {"unknown sector size", [](cfb_layout *f) { put_u16(&f->bytes, 0x1E, 10); }},
      {"more table sectors than the file has", [](cfb_layout *f) { put_u32(&f->bytes, 0x2C, 100000); }},
      {"table sector outside the file", [](cfb_layout *f) { put_u32(&f->bytes, 0x4C, 0x7FFFFFFF); }},
      {"directory outside the file", [](cfb_layout *f) { put_u32(&f->bytes, 0x30, 0x7FFFFFFF); }},
  };
  for (const damage_case &c : cases) {
    cfb_layout file = build_compound_file(word_streams(layout));
    c.damage(&file);
    word_open_status status;
    auto buf = open_bytes(file.bytes, &status);
    if (c.text_survives) {
      // The piece table is lost, the text is read from the main stream.
      ASSERT_TRUE(buf) << c.name;
      EXPECT_EQ(layout.pieces[0].bytes, read_all(buf.get())) << c.name;
      continue;
    }
    EXPECT_FALSE(buf) << c.name;
    EXPECT_EQ(WORD_DAMAGED, status) << c.name;
  }
}

// Whatever bytes a damaged file holds, opening and reading it ends cleanly
// (the sanitizer build watches every read) and never delivers more text
// than the file could hold.
TEST(WordDocumentTest, SurvivesTruncationAndRandomDamage) {
  word_layout layout = layout_of(193, 0, {narrow("first piece\r"), wide(u"second \u20AC piece\r")});
  layout.clx_prefix = std::string("\x01\x40\x00", 3) + std::string(64, 'p');
  const std::string good = word_file(layout);
  auto check = [](const std::string &bytes) {
    word_open_status status;
    auto buf = open_bytes(bytes, &status);
    if (buf) {
      EXPECT_LE(read_all(buf.get()).size(), bytes.size());
    }
  };
  for (size_t size = 0; size <= good.size(); size += 61) check(good.substr(0, size));
  std::mt19937 random(301);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = good;
    int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i) {
      size_t at = random() % bytes.size();
      // Mostly small values and end marks, which lead chains astray.
      static const unsigned char values[] = {0x00, 0x01, 0x02, 0x07, 0x40, 0x7F, 0xFE, 0xFF};
      bytes[at] = static_cast<char>(random() % 2 ? values[random() % 8] : random() % 256);
    }
    check(bytes);
  }
}

// A compound file built from layout after change has altered its streams
// (the main stream first, then the table stream of a Word 97 document).
std::string altered_file(const word_layout &layout,
                         const std::function<void(std::vector<std::pair<std::string, std::string>> *)> &change) {
  auto streams = word_streams(layout);
  change(&streams);
  return build_compound_file(streams).bytes;
}

// Sets the main stream's u32 at offset to value.
std::function<void(std::vector<std::pair<std::string, std::string>> *)> set_main_u32(size_t offset,
                                                                                     uint32_t value) {
  return [=](std::vector<std::pair<std::string, std::string>> *streams) {
    put_u32(&streams->front().second, offset, value);
  };
}

const size_t word97_fc_clx = 0x1A2;

TEST(WordDocumentTest, ReadsTheTextFromFcMinWhenThePieceTableIsUnreadable) {
  word_layout short_pieces = layout_of(193, 0, {narrow("abc\r")});
  short_pieces.ccp[CCP_TEXT] = 10;
  word_layout bad_prefix = layout_of(193, 0, {narrow("abc\r")});
  bad_prefix.clx_prefix = "\x03";
  word_layout word6_cut = layout_of(104, 0, {narrow("abc\r")});
  word6_cut.ccp[CCP_TEXT] = 100;
  auto drop_table = [](std::vector<std::pair<std::string, std::string>> *streams) { streams->pop_back(); };
  auto no_change = [](std::vector<std::pair<std::string, std::string>> *) {};
  const uint32_t far = 0x7FFFFFF0;
  const std::pair<const char *, std::string> cases[] = {
      {"piece table past the table stream, one byte a character",
       altered_file(layout_of(193, 0, {narrow("abc\r")}), set_main_u32(word97_fc_clx, far))},
      {"piece table past the table stream, two bytes a character",
       altered_file(layout_of(193, 0, {wide(u"abc\r")}), set_main_u32(word97_fc_clx, far))},
      {"two bytes a character told by the bytes when fcMac is unsound",
       altered_file(layout_of(193, 0, {wide(u"abc\r")}), [&](auto *streams) {
         set_main_u32(word97_fc_clx, far)(streams);
         set_main_u32(0x1C, 0)(streams);
       })},
      {"Word 97 without its table stream", altered_file(layout_of(193, 0, {narrow("abc\r")}), drop_table)},
      {"pieces shorter than the main text", altered_file(short_pieces, no_change)},
      {"unknown block in the piece table", altered_file(bad_prefix, no_change)},
      {"Word 6 text cut short by the stream's end", altered_file(word6_cut, no_change)},
  };
  for (const auto &c : cases) {
    word_open_status status;
    auto buf = open_bytes(c.second, &status);
    ASSERT_TRUE(buf) << c.first << ": status " << status;
    EXPECT_EQ("abc\r", read_all(buf.get())) << c.first;
  }
}

TEST(WordDocumentTest, DocumentsWithoutSoundWordStructureAreRefused) {
  const uint16_t complex = 0x0004;
  const std::pair<const char *, std::string> cases[] = {
      {"no main stream", build_compound_file({{"Other", "x"}}).bytes},
      {"unknown version", word_file(layout_of(53, 0, {narrow("abc\r")}))},
      {"fast-saved, piece table past the table stream",
       altered_file(layout_of(193, complex, {narrow("abc\r")}), set_main_u32(word97_fc_clx, 0x7FFFFFF0))},
      {"Word 6 fast-saved, piece table past the stream",
       altered_file(layout_of(104, complex, {narrow("abc\r")}), set_main_u32(0x160, 0x7FFFFFF0))},
      {"piece table unreadable, text beyond the stream",
       altered_file(layout_of(193, 0, {narrow("abc\r")}), [](auto *streams) {
         set_main_u32(word97_fc_clx, 0x7FFFFFF0)(streams);
         set_main_u32(0x18, 0x7FFFFFF0)(streams);
       })},
  };
  for (const auto &c : cases) {
    word_open_status status;
    EXPECT_FALSE(open_bytes(c.second, &status)) << c.first;
    EXPECT_EQ(WORD_DAMAGED, status) << c.first;
  }
}

const char body_and_notes[] = "Body text of the document.\r\x02 A footnote.\r\x02 An endnote.\r";
const char all_groups[] =
    "\x1DHeaders and footers\rRunning head\rPage foot\r"
    "\x1DText boxes\rText in a box.\r\r"
    "\x1D" "Comments\r\x05" "Please check the body.\r";

TEST(WordDocumentTest, StoryGroupsFollowTheBodyAndNotesUnderHeadings) {
  const uint16_t complex = 0x0004;
  for (auto [nfib, flags] : {std::pair<uint16_t, uint16_t>{193, 0}, {104, complex}, {104, 0}}) {
    std::string file = word_file(all_stories_layout(nfib, flags));
    word_open_status status;
    auto plain = open_word_document(std::make_unique<std::istringstream>(file), false, &status);
    ASSERT_TRUE(plain) << nfib;
    EXPECT_FALSE(plain->marks_groups());
    EXPECT_EQ(body_and_notes, read_all(plain.get())) << nfib;
    auto all = open_word_document(std::make_unique<std::istringstream>(file), true, &status);
    ASSERT_TRUE(all) << nfib;
    EXPECT_TRUE(all->marks_groups());
    EXPECT_EQ(std::string(body_and_notes) + all_groups, read_all(all.get())) << nfib << " " << flags;
  }
}

// Each reference carries its note's number, footnotes first; each note's
// text begins with the same number; the mark that ends a note story is left
// out. Lists that do not fit the stories tie only what they can.
TEST(WordDocumentTest, NotesAreTiedToTheirReferences) {
  const uint16_t complex = 0x0004;
  const std::string tied =
      "Wells\x0FR1\x0F\x02 and pumps\x0FR2\x0F\x02 run dry\x0FR3\x0F\x02.\r"
      "\x0FN1\x0F\x02 Surveyed in *May*.\r\x0FN2\x0F\x02 Two pumps.\rBoth new.\r"
      "\x0FN3\x0F\x02 Filled in later.\r";
  for (auto [nfib, flags] : {std::pair<uint16_t, uint16_t>{193, 0}, {104, complex}, {104, 0}}) {
    word_open_status status;
    auto buf = open_bytes_all(word_file(notes_layout(nfib, flags)), &status);
    ASSERT_TRUE(buf) << nfib;
    EXPECT_TRUE(buf->has_paragraph_marks());
    EXPECT_EQ(tied, read_all(buf.get())) << nfib << " " << flags;
  }
  word_layout custom = notes_layout(193, 0);
  custom.auto_notes = false;
  custom.footnote_refs = {5, 90};  // the second lies beyond the main text
  custom.endnote_starts = {40};    // beyond the endnote story
  word_open_status status;
  EXPECT_EQ("Wells\x02\x0FR1\x0F and pumps\x02 run dry\x02.\r"
            "\x0FN1\x0F\x02 Surveyed in *May*.\r\x02 Two pumps.\rBoth new.\r"
            "\x02 Filled in later.\r",
            read_all(open_bytes(word_file(custom), &status).get()));
}

TEST(WordDocumentTest, HeaderStoriesWithUnsoundBoundaries) {
  const std::pair<const char *, std::vector<uint32_t>> cases[] = {
      // The whole header text, guards and separators included, is one story.
      {"none", {}},
      {"too few", {0, 44}},
      // Stories up to the first boundary that goes backwards.
      {"going backwards", {0, 2, 4, 4, 4, 4, 4, 4, 18, 2, 29, 43, 43, 44}},
      {"beyond the header text", {0, 2, 4, 4, 4, 4, 4, 4, 18, 18, 90, 43, 43, 44}},
  };
  const char *const expected[] = {
      "\x1DHeaders and footers\r\x03\r\x04\rRunning head\r\rPage foot\r\rRunning head\r\r\r",
      "\x1DHeaders and footers\r\x03\r\x04\rRunning head\r\rPage foot\r\rRunning head\r\r\r",
      "\x1DHeaders and footers\rRunning head\r",
      "\x1DHeaders and footers\rRunning head\r",
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    word_layout layout = all_stories_layout(193, 0);
    layout.header_bounds = cases[i].second;
    word_open_status status;
    auto buf = open_bytes_all(word_file(layout), &status);
    ASSERT_TRUE(buf) << cases[i].first;
    std::string text = read_all(buf.get());
    std::string headers = text.substr(text.find('\x1D'), text.find("\x1DText") - text.find('\x1D'));
    EXPECT_EQ(expected[i], headers) << cases[i].first;
  }
}

TEST(WordDocumentTest, TheGroupMarkStandsOnlyBeforeGroupHeadings) {
  word_layout layout = layout_of(193, 0, {narrow("a\x1D" "b\r")});
  word_open_status status;
  EXPECT_EQ("a\x1D" "b\r", read_all(open_bytes(word_file(layout), &status).get()));
  EXPECT_EQ("a\x1C" "b\r", read_all(open_bytes_all(word_file(layout), &status).get()));
}

TEST(PieceTableTest, RefusesTablesThatDoNotParse) {
  auto plc = [](std::initializer_list<unsigned char> b) { return std::string(b.begin(), b.end()); };
  const std::pair<const char *, std::string> cases[] = {
      {"empty", ""},
      {"property blocks only", plc({1, 1, 0, 9})},
      {"property block past the end", plc({1, 9, 0, 9})},
      {"piece list past the end", plc({2, 20, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0})},
      {"piece list of a wrong length", plc({2, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"first position not 0",
       plc({2, 16, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"positions going backwards",
       plc({2, 28, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0,
            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
  };
  for (const auto &c : cases) {
    std::vector<text_piece> pieces;
    EXPECT_FALSE(parse_piece_table(reinterpret_cast<const unsigned char *>(c.second.data()),
                                   c.second.size(), piece_coding::word97, &pieces))
        << c.first;
  }
}

TEST(PieceTableTest, DecodesPlacesOfBothGenerations) {
  // Two pieces: characters 0-4 and 4-6; places 0x40000800 and 0x100.
  const unsigned char clx[] = {2, 28, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0,
                               0, 0, 0x00, 0x08, 0x00, 0x40, 0, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0};
  std::vector<text_piece> pieces;
  ASSERT_TRUE(parse_piece_table(clx, sizeof clx, piece_coding::word97, &pieces));
  ASSERT_EQ(2u, pieces.size());
  EXPECT_EQ(0x400u, pieces[0].offset);
  EXPECT_FALSE(pieces[0].wide);
  EXPECT_EQ(0x100u, pieces[1].offset);
  EXPECT_TRUE(pieces[1].wide);
  EXPECT_EQ(4u, pieces[1].cp_start);
  ASSERT_TRUE(parse_piece_table(clx, sizeof clx, piece_coding::word6, &pieces));
  EXPECT_EQ(0x40000800u, pieces[0].offset);
  EXPECT_FALSE(pieces[0].wide);
  // Word 6/95 in its extended character set: plain places, every piece wide.
  ASSERT_TRUE(parse_piece_table(clx, sizeof clx, piece_coding::word6_wide, &pieces));
  EXPECT_EQ(0x40000800u, pieces[0].offset);
  EXPECT_TRUE(pieces[0].wide);
  EXPECT_TRUE(pieces[1].wide);
  // A wide piece reaching past the stream is refused.
  word_fib fib;
  fib.ccp[CCP_TEXT] = 6;
  std::vector<text_run> runs;
  const text_piece piece = {0, 6, 0x100, true};
  EXPECT_TRUE(plan_text_runs(fib, {piece}, 0x100 + 12, &runs));
  EXPECT_FALSE(plan_text_runs(fib, {piece}, 0x100 + 11, &runs));
}

TEST(PieceTableTest, TextNeverOutgrowsItsStream) {
  // Pieces of four characters each, all over the same four bytes at 0x10.
  auto repeated = [](uint32_t count) {
    std::vector<text_piece> pieces;
    for (uint32_t k = 0; k < count; ++k) pieces.push_back({4 * k, 4 * k + 4, 0x10, false});
    return pieces;
  };
  word_fib fib;
  std::vector<text_run> runs;
  // A few shared bytes, as a fast-saved document has, are sound.
  fib.ccp[CCP_TEXT] = 16;
  EXPECT_TRUE(plan_text_runs(fib, repeated(4), 0x14, &runs));
  EXPECT_EQ(4u, runs.size());
  // More text than the stream holds is damage, in the notes as well.
  fib.ccp[CCP_TEXT] = 24;
  EXPECT_FALSE(plan_text_runs(fib, repeated(6), 0x14, &runs));
  fib.ccp[CCP_TEXT] = 4;
  fib.ccp[CCP_FTN] = 20;
  EXPECT_FALSE(plan_text_runs(fib, repeated(6), 0x14, &runs));
}

// The documents bundled with the project, made with a word processor.
TEST(WordDocumentTest, ReadsBundledDocuments) {
  const std::pair<const char *, std::string> cases[] = {
      {"cfb_compressed.doc",
       "Plain letters only: the quick brown fox jumps over the lazy dog.\r"
       "Second paragraph with caf\u00E9 and na\u00EFve words, all inside Windows-1252.\r"},
      {"cfb_unicode.doc",
       "Greek alpha \u03B1 and beta \u03B2, the euro sign \u20AC and \u201C" "curly quotes\u201D.\r"
       "Chinese \u4E2D\u6587 and a musical clef \U0001D11E end here.\r"},
      // The note and its reference carry the note's number; the paragraph
      // mark that ends the note story is left out. Each row end of the
      // table has its table mark with the row's cell boundaries; the cells,
      // ended by their cell marks, need none.
      {"cfb_table_note.doc",
       "Harvest figures follow.\r" "Apples\x07" "120\x07"
       "\x0FT1r 0 4818 9638\x0F\x07" "Pears\x07" "75\x07"
       "\x0FT1r 0 4818 9638\x0F\x07"
       "The pears had a late frost.\x0FR1\x0F\x02\rNothing else to report.\r"
       "\x0FN1\x0F\x02\tFrost came on the third of May.\r"},
      // A heading's paragraph mark.
      {"structure_headings.doc", "\x0FH1\x0FKeeping Bees in a Small Garden\r"},
  };
  for (const auto &c : cases) {
    std::string path = std::string(QUILLO_TEST_DATA_DIR) + "/" + c.first;
    word_open_status status;
    auto buf = open_file(path, &status);
    ASSERT_TRUE(buf) << c.first << ": status " << status;
    EXPECT_EQ(c.second, read_all(buf.get()).substr(0, c.second.size())) << c.first;
  }
}

// Real documents: the Word 6/95 ones open, the damaged ones are refused,
// and none makes the reader fail (the sanitizers watch the reads).
TEST(WordDocumentTest, CorpusDocumentsOpenOrAreRefusedCleanly) {
  std::filesystem::path corpus(QUILLO_CORPUS_DIR);
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus";
  for (const char *name : {"57843.doc", "Bug49933.doc", "Bug50955.doc", "Bug60942.doc",
                           "Word6_sections2.doc", "TestMickey.doc", "simple-table.doc"}) {
    word_open_status status;
    auto buf = open_file(corpus / name, &status);
    EXPECT_TRUE(buf) << name << ": status " << status;
  }
  for (const auto &entry : std::filesystem::directory_iterator(corpus)) {
    if (entry.path().extension() != ".doc") continue;
    for (bool all : {false, true}) {
      word_open_status status;
      auto buf = open_word_document(std::make_unique<std::ifstream>(entry.path(), std::ios::binary),
                                    all, &status);
      if (buf) read_all(buf.get());
    }
  }
}

}  // namespace
