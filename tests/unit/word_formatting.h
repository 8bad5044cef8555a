// Adds formatting to a Word main stream built by word_streams: a font
// table, the style sheet with the default font and any styles, one
// formatted disk page of character runs over the text (from fcMin) and
// possibly one of paragraph runs. Word 6/95 keeps them all in the main
// stream; Word 97 keeps the pages there and the rest in the table stream.
// Word 6/95 documents may also have a section table.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A style: its built-in id (0x0FFE user-defined), name, base style (0x0FFF
// none), paragraph sprms (a paragraph style's), character sprms and kind
// (1 paragraph, 2 character).
struct word_style {
  uint16_t sti = 0x0FFE;
  std::string name;
  uint16_t base = 0x0FFF;
  std::string grpprl;
  std::string chpx;
  uint8_t kind = 1;
};

// A run of paragraphs from where the run before ends: characters, style,
// paragraph sprms.
struct word_paragraph {
  uint32_t chars = 0;
  uint16_t istd = 0;
  std::string grpprl;
};

struct word_formatting {
  uint16_t lid = 0x0409;    // the document's language
  uint16_t default_ftc = 0; // the style sheet's default font
  std::vector<std::pair<std::string, unsigned char>> fonts;  // ASCII name, charset
  // Runs from the start of the text: characters, then their grpprl ("" for
  // none); at most 100 runs.
  std::vector<std::pair<uint32_t, std::string>> runs;
  // The styles by istd; the paragraph runs over the text, as many as one
  // page holds (none: no paragraph properties); Word 6/95 only: the
  // sections, each its first character and its sprms (none: no table).
  std::vector<word_style> styles;
  std::vector<word_paragraph> paragraphs;
  std::vector<std::pair<uint32_t, std::string>> sections;
};

// Appends the structures to *main, a Word 6/95 main stream, and points its
// FIB at them.
void add_word6_formatting(std::string *main, const word_formatting &formatting);

// Appends the structures to *main and *table, a Word 97 main stream whose
// text is wide and its table stream, and points the FIB at them.
void add_word97_formatting(std::string *main, std::string *table,
                           const word_formatting &formatting);

// The grpprl of a Word 6/95 run in font ftc (sprmCFtc).
std::string word6_font_sprm(uint16_t ftc);

// The grpprl of a Word 6/95 inserted symbol: character code of font ftc
// (sprm 74).
std::string word6_symbol_sprm(uint16_t ftc, unsigned char code);

// A number format (ANLV): format nfc, the lengths of the texts before and
// after the number, the first number, the font, and whether the numbers of
// the outline levels above go first.
std::string word6_anlv(uint8_t nfc, uint8_t before, uint8_t after, uint16_t start,
                       uint16_t ftc = 0, bool higher_levels = false);

// The Word 6/95 sprm that gives a paragraph the numbering level level
// (sprmPNLvlAnm).
std::string word6_level_sprm(uint8_t level);

// The Word 6/95 sprm that gives a paragraph the number format (sprmPAnld)
// of anlv with text, restarting in each section when restart is set.
std::string word6_anld_sprm(const std::string &anlv, const std::string &text,
                            bool restart = false);

// The Word 6/95 section sprm (sprmSOlstAnm) of an outline format: nine
// ANLVs (fewer are padded with empty ones), their texts one after another,
// and whether it restarts in each section.
std::string word6_olst_sprm(const std::vector<std::string> &anlvs, const std::string &text,
                            bool restart);

// A Word 6 font record: size less one, flags, weight, charset, alternate
// name offset, zero-terminated name.
std::string word6_font(const std::string &name, unsigned char charset);

// A Word 97 font record: the same head, panose and signature, UTF-16 name.
std::string word97_font(const std::u16string &name, unsigned char charset);
