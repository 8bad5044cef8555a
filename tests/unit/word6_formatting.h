// Adds formatting to a Word 6/95 main stream built by word_streams: a font
// table, the style sheet (its head with the default font, and paragraph
// styles), one formatted disk page of character runs and one of paragraph
// runs over the text, and a section table.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A paragraph style: its built-in id (0x0FFE user-defined), name, base
// style (0x0FFF none) and paragraph sprms.
struct word6_style {
  uint16_t sti = 0x0FFE;
  std::string name;
  uint16_t base = 0x0FFF;
  std::string grpprl;
};

// A run of paragraphs from where the run before ends: characters, style,
// paragraph sprms.
struct word6_paragraph {
  uint32_t chars = 0;
  uint16_t istd = 0;
  std::string grpprl;
};

struct word6_formatting {
  uint16_t lid = 0x0409;    // the document's language
  uint16_t default_ftc = 0; // the style sheet's default font
  std::vector<std::pair<std::string, unsigned char>> fonts;  // name, charset
  // Runs from the start of the text: characters, then their grpprl ("" for
  // none); at most 100 runs.
  std::vector<std::pair<uint32_t, std::string>> runs;
  std::vector<word6_style> styles;  // by istd
  // Paragraph runs over the text, as many as one page holds; none: no
  // paragraph properties.
  std::vector<word6_paragraph> paragraphs;
  // Sections: the first character of each and its sprms; none: no table.
  std::vector<std::pair<uint32_t, std::string>> sections;
};

// Appends the structures to *main (a Word 6/95 main stream whose text starts
// at fcMin) and points its FIB at them.
void add_word6_formatting(std::string *main, const word6_formatting &formatting);

// The grpprl of a Word 6/95 run in font ftc (sprmCFtc).
std::string word6_font_sprm(uint16_t ftc);

// A number format (ANLV): format nfc, the lengths of the texts before and
// after the number, the first number, the font, and whether the numbers of
// the outline levels above go first.
std::string word6_anlv(uint8_t nfc, uint8_t before, uint8_t after, uint16_t start,
                       uint16_t ftc = 0, bool higher_levels = false);

// The sprm that gives a paragraph the numbering level level (sprmPNLvlAnm).
std::string word6_level_sprm(uint8_t level);

// The sprm that gives a paragraph the number format (sprmPAnld) of anlv
// with text, restarting in each section when restart is set.
std::string word6_anld_sprm(const std::string &anlv, const std::string &text,
                            bool restart = false);

// The section sprm (sprmSOlstAnm) of an outline format: nine ANLVs (fewer
// are padded with empty ones), their texts one after another, and whether
// it restarts in each section.
std::string word6_olst_sprm(const std::vector<std::string> &anlvs, const std::string &text,
                            bool restart);
