// Adds character formatting to a Word 6/95 main stream built by
// word_streams: a font table, the style sheet's head with the default font,
// and one formatted disk page of character runs over the text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct word6_formatting {
  uint16_t lid = 0x0409;    // the document's language
  uint16_t default_ftc = 0; // the style sheet's default font
  std::vector<std::pair<std::string, unsigned char>> fonts;  // name, charset
  // Runs from the start of the text: characters, then their grpprl ("" for
  // none); at most 100 runs.
  std::vector<std::pair<uint32_t, std::string>> runs;
};

// Appends the structures to *main (a Word 6/95 main stream whose text starts
// at fcMin) and points its FIB at them.
void add_word6_formatting(std::string *main, const word6_formatting &formatting);

// The grpprl of a Word 6/95 run in font ftc (sprmCFtc).
std::string word6_font_sprm(uint16_t ftc);
