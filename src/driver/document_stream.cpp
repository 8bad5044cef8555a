/*
 * Chooses the reader for a document and returns it. In raw mode the file's bytes are read as 8-bit
 * text. Otherwise a readable Word file is used directly, an encrypted one is refused, and anything
 * else goes through the junk filter and the 8-bit reader.
 */
#include "driver/document_stream.h"

#include "input/eight_bit_reader.h"
#include "input/raw_document.h"
#include "input/word_document.h"
#include "input/word_junk_filter.h"

std::unique_ptr<document_buffer> open_document_stream(const char *name, int raw, int *encrypted) {
  *encrypted = 0;
  if (raw) {
    std::unique_ptr<document_buffer> file = raw_document::open(name);
    if (!file) return nullptr;
    return std::make_unique<eight_bit_reader>(std::move(file));
  }
  word_open_status status;
  std::unique_ptr<document_buffer> word = open_word_document(name, &status);
  if (word) return word;
  // An encrypted Word document gets no fallback reader, since the filter would find no text in it.
  if (status == WORD_ENCRYPTED) {
    *encrypted = 1;
    return nullptr;
  }
  // Anything else, damaged compound files included, goes through the filter.
  return std::make_unique<eight_bit_reader>(std::make_unique<word_junk_filter>(name));
}
