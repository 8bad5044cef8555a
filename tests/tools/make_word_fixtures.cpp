// Writes the Word documents that the end-to-end tests convert, built by the
// same code that builds the unit tests' documents in memory:
//
//   ninja -C build make_word_fixtures
//   build/tests/make_word_fixtures tests/e2e/fixtures
#include <cstdio>
#include <fstream>
#include <string>

#include "../unit/cfb_builder.h"
#include "../unit/picture_document.h"
#include "../unit/property_set_builder.h"
#include "../unit/word_formatting.h"

namespace {

const uint16_t complex_flag = 0x0004;

bool write_file(const std::string &folder, const char *name, const std::string &bytes) {
  std::string path = folder + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (out.flush()) return true;
  std::fprintf(stderr, "make_word_fixtures: could not write %s\n", path.c_str());
  return false;
}

std::string compound(const std::vector<std::pair<std::string, std::string>> &streams) {
  return build_compound_file(streams).bytes;
}

// A Word 97 document whose piece table lies beyond the end of its table
// stream; its text, two bytes a character, lies in order from fcMin.
std::string bad_piece_table() {
  word_layout layout;
  layout.nfib = 193;
  layout.pieces = {{wide_text(u"The piece table of this document points beyond its table stream.\r"
                              u"Its text is still read, from where the text begins.\r"),
                    true}};
  auto streams = word_streams(layout);
  put_u32(&streams.front().second, 0x1A2, 0x7FFFFFF0);
  return compound(streams);
}

// A fast-saved Word 6 document: its pieces are stored last first.
std::string word6_fast_saved() {
  word_layout layout;
  layout.nfib = 104;
  layout.flags = complex_flag;
  layout.pieces = {{"This fast-saved Word 6 document ", false},
                   {"keeps its text in pieces; ", false},
                   {"they come out whole and in order.\r", false},
                   {"Second paragraph.\r", false}};
  return compound(word_streams(layout));
}

// A Word 6 document of text, one piece, with the formatting f.
std::string word6_document(const std::string &text, const word_formatting &f) {
  word_layout layout;
  layout.nfib = 104;
  layout.pieces = {{text, false}};
  auto streams = word_streams(layout);
  add_word6_formatting(&streams.front().second, f);
  return compound(streams);
}

// A Word 6 document numbered the Word 6 way, in two sections. The first
// numbers its headings ("1.", then "1.1" with the number above) and holds
// a bulleted list (a Symbol bullet, as Word 6 writes it: no number format)
// and two numbered lists, the second starting at 5. The second section
// restarts the outline numbering for a list of numbers with letters below
// them. No label is in the text.
std::string word6_numbering() {
  enum { NORMAL, HEADING1, HEADING2, BULLET, NUMBER };
  enum : uint8_t { DECIMAL = 0, LOWER_LETTER = 4, NONE = 0xFF };
  const uint8_t outline1 = 1, outline2 = 2, numbered = 10, bulleted = 11;
  const std::string number = word6_anld_sprm(word6_anlv(DECIMAL, 0, 1, 1), ".");
  word_formatting f;
  f.fonts = {{"Times New Roman", 0}, {"Symbol", 2}};
  f.styles = {{0, "Normal", 0x0FFF, ""},
              {1, "heading 1", NORMAL, word6_level_sprm(outline1)},
              {2, "heading 2", NORMAL, word6_level_sprm(outline2)},
              {0x0FFE, "Bullet", NORMAL,
               word6_level_sprm(bulleted) + word6_anld_sprm(word6_anlv(NONE, 1, 0, 1, 1), "\xB7")},
              {0x0FFE, "Number", NORMAL, word6_level_sprm(numbered) + number}};
  const struct {
    const char *text;
    uint16_t istd;
    std::string grpprl;
  } paragraphs[] = {
      {"Packing\r", HEADING1, ""},
      {"Take these things:\r", NORMAL, ""},
      {"A warm sleeping bag\r", BULLET, ""},
      {"A stove\r", BULLET, ""},
      {"Food\r", HEADING2, ""},
      {"Breakfast\r", NUMBER, ""},
      {"Lunch\r", NUMBER, ""},
      {"Dinner\r", NUMBER, ""},
      {"Drinks, in a list that starts at 5:\r", NORMAL, ""},
      {"Tea\r", NUMBER, word6_anld_sprm(word6_anlv(DECIMAL, 0, 1, 5), ".")},
      {"Coffee\r", NUMBER, ""},
      {"Route\r", HEADING1, ""},
      {"\x0C", NORMAL, ""},
      {"Pitching the tent:\r", NORMAL, ""},
      {"Find flat ground\r", NORMAL, word6_level_sprm(outline1)},
      {"Lay out the inner tent\r", NORMAL, word6_level_sprm(outline1)},
      {"Door away from the wind\r", NORMAL, word6_level_sprm(outline2)},
      {"Pegs at each corner\r", NORMAL, word6_level_sprm(outline2)},
      {"Raise the poles\r", NORMAL, word6_level_sprm(outline1)},
      {"Check the guy lines\r", NORMAL, word6_level_sprm(outline2)},
      {"Leave no trace behind you.\r", NORMAL, ""},
  };
  std::string text;
  uint32_t second_section = 0;
  for (const auto &p : paragraphs) {
    text += p.text;
    f.paragraphs.push_back({static_cast<uint32_t>(std::string(p.text).size()), p.istd, p.grpprl});
    if (p.text[0] == '\x0C') second_section = static_cast<uint32_t>(text.size());
  }
  const std::string headings = word6_olst_sprm(
      {word6_anlv(DECIMAL, 0, 1, 1), word6_anlv(DECIMAL, 0, 0, 1, 0, true)}, ".", false);
  const std::string list = word6_olst_sprm(
      {word6_anlv(DECIMAL, 0, 1, 1), word6_anlv(LOWER_LETTER, 0, 1, 1)}, ".)", true);
  f.sections = {{0, headings}, {second_section, list}};
  return word6_document(text, f);
}

// A Word 6 document with symbols inserted the way Word 6 inserts them:
// each a placeholder "(" whose run names the font and the character shown
// (a Wingdings arrow, Symbol's Greek letter and degree sign, a letter of a
// Cyrillic text font); then paragraphs whose fonts come from their styles,
// a Cyrillic one and Symbol.
std::string word6_symbols() {
  enum : uint16_t { TIMES, WINGDINGS, SYMBOL, CYRILLIC };
  enum : uint16_t { NORMAL, RUSSIAN, SYMBOLS };
  const struct {
    const char *text;
    uint16_t ftc;
    unsigned char code;
  } parts[] = {
      {"Turn the page ", 0, 0}, {"(", WINGDINGS, 0xF0}, {" for the answers.\r", 0, 0},
      {"The angle ", 0, 0},     {"(", SYMBOL, 0x61},    {" measures 30", 0, 0},
      {"(", SYMBOL, 0xB0},      {".\r", 0, 0},          {"The letter ", 0, 0},
      {"(", CYRILLIC, 0xC6},    {" is Cyrillic.\r", 0, 0},
  };
  const std::string styled[] = {"\xcc\xe8\xf0 (peace) in a Cyrillic style.\r",
                                "a+b=g\r"};
  word_formatting f;
  f.fonts = {{"Times New Roman", 0}, {"Wingdings", 2}, {"Symbol", 2}, {"Arial Cyr", 204}};
  f.styles = {{0, "Normal", 0x0FFF, "", "", 1},
              {0x0FFE, "Russian", NORMAL, "", word6_font_sprm(CYRILLIC), 1},
              {0x0FFE, "Symbols", NORMAL, "", word6_font_sprm(SYMBOL), 1}};
  std::string text;
  for (const auto &p : parts) {
    text += p.text;
    f.runs.push_back({static_cast<uint32_t>(std::string(p.text).size()),
                      p.code != 0 ? word6_symbol_sprm(p.ftc, p.code) : ""});
  }
  f.paragraphs = {{static_cast<uint32_t>(text.size()), NORMAL, ""},
                  {static_cast<uint32_t>(styled[0].size()), RUSSIAN, ""},
                  {static_cast<uint32_t>(styled[1].size()), SYMBOLS, ""}};
  text += styled[0] + styled[1];
  f.runs.push_back({static_cast<uint32_t>(styled[0].size() + styled[1].size()), ""});
  return word6_document(text, f);
}

// A Word 97 document with both summary information sets, their texts in
// Windows-1252 and full of characters that each output format escapes.
std::string with_properties() {
  using namespace std::string_literals;
  word_layout layout;
  layout.pieces = {{wide_text(u"Text of a document with properties.\r"), true}};
  auto streams = word_streams(layout);
  const uint64_t created = 133497828000000000;  // 2024-01-15T09:00:00Z
  streams.push_back(
      {"\005SummaryInformation",
       property_set(summary_fmtid,
                    {{1, vt_i2(1252)},
                     {2, vt_lpstr("Fish & \"Chips\" <50% off_{now}> $5 #1 ~^\\today\0"s)},
                     {3, vt_lpstr("Menu\0"s)},
                     {4, vt_lpstr("Zo\xEB O'Brien\0"s)},
                     {5, vt_lpstr("fish; chips\0"s)},
                     {6, vt_lpstr("First line\r\nsecond line\0"s)},
                     {8, vt_lpstr("Editor\0"s)},
                     {9, vt_lpstr("3\0"s)},
                     {12, vt_filetime(created)},
                     {13, vt_filetime(created + 36000000000)},
                     {14, vt_i4(1)},
                     {15, vt_i4(5)},
                     {16, vt_i4(28)}})});
  streams.push_back({"\005DocumentSummaryInformation",
                     property_set(document_summary_fmtid, {{1, vt_i2(1252)},
                                                           {2, vt_lpstr("Recipes\0"s)},
                                                           {15, vt_lpstr("Fish & Co.\0"s)}})});
  return compound(streams);
}

}  // namespace

// A Word 97 document in Greek: running text in the monotonic alphabet with
// its accents, a few polytonic words, Latin words among the Greek, and a
// table of Greek cells.
std::string greek_text() {
  word_layout layout;
  layout.pieces = {{wide_text(
                        u"\u0397 \u0395\u03bb\u03bb\u03ac\u03b4\u03b1\r"
                        u"\u0397 \u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u03b5\u03af\u03bd\u03b1\u03b9 "
                        u"\u03c7\u03ce\u03c1\u03b1 \u03c4\u03b7\u03c2 "
                        u"\u03bd\u03bf\u03c4\u03b9\u03bf\u03b1\u03bd\u03b1\u03c4\u03bf\u03bb\u03b9\u03ba\u03ae\u03c2 "
                        u"\u0395\u03c5\u03c1\u03ce\u03c0\u03b7\u03c2, \u03c3\u03c4\u03bf "
                        u"\u03bd\u03cc\u03c4\u03b9\u03bf \u03ac\u03ba\u03c1\u03bf \u03c4\u03b7\u03c2 "
                        u"\u0392\u03b1\u03bb\u03ba\u03b1\u03bd\u03b9\u03ba\u03ae\u03c2 "
                        u"\u03c7\u03b5\u03c1\u03c3\u03bf\u03bd\u03ae\u03c3\u03bf\u03c5. "
                        u"\u0397 \u03c0\u03c1\u03c9\u03c4\u03b5\u03cd\u03bf\u03c5\u03c3\u03b1 "
                        u"\u03b5\u03af\u03bd\u03b1\u03b9 \u03b7 \u0391\u03b8\u03ae\u03bd\u03b1; "
                        u"\u03ac\u03bb\u03bb\u03b5\u03c2 \u03c0\u03cc\u03bb\u03b5\u03b9\u03c2 "
                        u"\u03b5\u03af\u03bd\u03b1\u03b9 \u03b7 "
                        u"\u0398\u03b5\u03c3\u03c3\u03b1\u03bb\u03bf\u03bd\u03af\u03ba\u03b7, "
                        u"\u03b7 \u03a0\u03ac\u03c4\u03c1\u03b1 \u03ba\u03b1\u03b9 \u03c4\u03bf "
                        u"\u0397\u03c1\u03ac\u03ba\u03bb\u03b5\u03b9\u03bf.\r"
                        u"\u0391\u0392\u0393\u0394\u0395\u0396\u0397\u0398\u0399\u039a\u039b\u039c "
                        u"\u039d\u039e\u039f\u03a0\u03a1\u03a3\u03a4\u03a5\u03a6\u03a7\u03a8\u03a9 "
                        u"\u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9\u03ba\u03bb\u03bc "
                        u"\u03bd\u03be\u03bf\u03c0\u03c1\u03c3\u03c2\u03c4\u03c5\u03c6\u03c7\u03c8\u03c9 "
                        u"\u03ac\u03ad\u03ae\u03af\u03cc\u03cd\u03ce \u03ca\u03cb\u0390\u03b0 "
                        u"\u0386\u0388\u0389\u038a\u038c\u038e\u038f\r"
                        u"\u03a4\u03bf \u03c0\u03bf\u03bb\u03c5\u03c4\u03bf\u03bd\u03b9\u03ba\u03cc "
                        u"\u03b3\u03c1\u03ac\u03c6\u03b5\u03b9 \u1f00\u03c1\u03c7\u03ae, "
                        u"\u1f41\u03b4\u03cc\u03c2 \u03ba\u03b1\u03b9 \u1ff4\u03b4\u03ae.\r"
                        u"\u03a4\u03bf quillo \u03b3\u03c1\u03ac\u03c6\u03b5\u03b9 LaTeX "
                        u"\u03ba\u03b1\u03b9 HTML.\r"),
                    true}};
  return compound(word_streams(layout));
}

// The pictures document (see picture_document.h) with a real PNG and
// short stand-ins for the other kinds.
std::string pictures() {
  picture_files files;
  files.png = tiny_png();
  files.jpeg = "\xFF\xD8\xFF\xE0 a stand-in for a JPEG file";
  files.emf = std::string("\x01\x00\x00\x00", 4) + " a stand-in for an EMF file";
  files.wmf = std::string("\x01\x00\x09\x00", 4) + " a stand-in for a WMF file";
  return compound(picture_document(files));
}

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_word_fixtures FOLDER\n");
    return 1;
  }
  std::string folder = argv[1];
  bool ok = write_file(folder, "cfb_bad_piece_table.doc", bad_piece_table()) &&
            write_file(folder, "cfb_word6_fast_saved.doc", word6_fast_saved()) &&
            write_file(folder, "cfb_all_stories.doc", compound(word_streams(all_stories_layout(193, 0)))) &&
            write_file(folder, "cfb_word6_notes.doc", compound(word_streams(notes_layout(104, complex_flag)))) &&
            write_file(folder, "word6_numbering.doc", word6_numbering()) &&
            write_file(folder, "word6_symbols.doc", word6_symbols()) &&
            write_file(folder, "greek_text.doc", greek_text()) &&
            write_file(folder, "pictures.doc", pictures());
            write_file(folder, "properties.doc", with_properties());
  return ok ? 0 : 1;
}
