// Adds character formatting to a Word main stream built by word_streams: a
// font table, the style sheet's head with the default font, and one
// formatted disk page of character runs over the text (from fcMin). Word
// 6/95 keeps them all in the main stream; Word 97 keeps the page there and
// the rest in the table stream.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct word_formatting {
  uint16_t lid = 0x0409;    // the document's language
  uint16_t default_ftc = 0; // the style sheet's default font
  std::vector<std::pair<std::string, unsigned char>> fonts;  // ASCII name, charset
  // Runs from the start of the text: characters, then their grpprl ("" for
  // none); at most 100 runs.
  std::vector<std::pair<uint32_t, std::string>> runs;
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

// A Word 6 font record: size less one, flags, weight, charset, alternate
// name offset, zero-terminated name.
std::string word6_font(const std::string &name, unsigned char charset);

// A Word 97 font record: the same head, panose and signature, UTF-16 name.
std::string word97_font(const std::u16string &name, unsigned char charset);
