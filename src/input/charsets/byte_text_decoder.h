// How the one-byte text of a Word document becomes UTF-8: compressed text
// of Word 97 and later is Windows-1252; Word 6/95 text is in the character
// set of each stretch's font, which a decoder of its own may follow.
#pragma once

#include <cstddef>
#include <cstdint>

class byte_text_decoder {
 public:
  virtual ~byte_text_decoder() = default;

  // Writes the UTF-8 of the count bytes at text, which lie from byte
  // offset on in the document's main stream, at out, which has room for
  // max_utf8_per_unit * count + max_utf8_per_unit bytes; returns the number
  // of bytes written. Called for the text in order, stretch after stretch.
  virtual size_t decode(const unsigned char *text, size_t count, uint32_t offset, char *out) = 0;
};

// Reads every byte as Windows-1252.
class cp1252_text_decoder : public byte_text_decoder {
 public:
  size_t decode(const unsigned char *text, size_t count, uint32_t offset, char *out) override;
};
