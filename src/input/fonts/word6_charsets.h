// The code pages of a Word 6/95 document's text and its decoding to UTF-8:
// each run of characters is in the code page of its font's character set
// (its own font, else its character style's or its paragraph style's), or,
// where the font names none, in that of the document's language. A
// document whose properties cannot be read is decoded as Windows-1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "input/charsets/byte_text_decoder.h"
#include "input/properties/character_runs.h"
#include "input/charsets/code_page_decoder.h"
#include "input/container/compound_stream.h"
#include "input/fonts/font_table.h"
#include "input/properties/property_fib.h"
#include "input/properties/style_sheet.h"

// Main-stream positions [fc_start, fc_end) written in one code page.
struct code_page_run {
  uint32_t fc_start = 0;
  uint32_t fc_end = 0;
  unsigned code_page = 0;
};

// The code page of text with properties props in a document with fonts and
// language id lid: the run's own character set, else its font's (the
// Symbol font's glyph codes as symbol_code_page), else the language's.
unsigned code_page_of_run(const char_properties &props, const std::vector<font_entry> &fonts,
                          uint16_t lid);

class word6_charsets : public byte_text_decoder {
 public:
  // Everything in Windows-1252, until load() finds out better.
  word6_charsets() = default;

  // Reads the font table, the default font and the character runs of the
  // Word 6/95 document whose main stream is main, whose FIB is fib and whose
  // style sheet is styles. Structures that are absent or damaged leave
  // their text in the code page of the document's language.
  void load(const compound_stream &main, const property_fib &fib, const style_sheet &styles);

  // The code page of the text at main-stream position fc.
  unsigned code_page_at(uint32_t fc) const;

  // Writes the UTF-8 of the count bytes at text, the text at main-stream
  // positions from offset on, at out. A lead byte of a double-byte
  // character that ends text waits for the next call: it joins the first
  // byte there when that byte follows it in the stream, and is read alone
  // otherwise.
  size_t decode(const unsigned char *text, size_t count, uint32_t offset, char *out) override;

 private:
  // Appends the UTF-8 of bytes, the text at main-stream positions from fc
  // on, to *out. Returns the bytes read: all of them, except a lead byte of
  // a double-byte character at the very end when more text follows (!last),
  // which the caller passes again in front of the bytes after it.
  size_t decode_stretch(uint32_t fc, std::span<const unsigned char> bytes, bool last,
                        std::string *out);
  // Adds the positions [fc_start, fc_end), which follow those added before,
  // in code_page.
  void add(uint32_t fc_start, uint32_t fc_end, unsigned code_page);
  // The decoder for code_page, made on first use.
  code_page_decoder &decoder(unsigned code_page);

  std::vector<code_page_run> runs_;
  unsigned default_page_ = 1252;
  std::map<unsigned, std::unique_ptr<code_page_decoder>> decoders_;
  bool waiting_ = false;      // a lead byte waits for its partner
  unsigned char lead_ = 0;    // that byte
  uint32_t lead_at_ = 0;      // and its position
  std::string scratch_;       // the UTF-8 of one call
};
