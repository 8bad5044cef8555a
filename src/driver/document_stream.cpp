#include "driver/document_stream.h"

#include "input/raw_document.h"
#include "input/word_document.h"
#include "input/word_junk_filter.h"

std::unique_ptr<document_buffer> open_document_stream(const char *name, int raw, int all,
                                                      int *encrypted) {
  *encrypted = 0;
  if (raw) return raw_document::open(name);
  word_open_status status;
  std::unique_ptr<document_buffer> word = open_word_document(name, all != 0, &status);
  if (word) return word;
  if (status == WORD_ENCRYPTED) {
    *encrypted = 1;
    return nullptr;
  }
  // Anything else, damaged compound files included, goes through the filter.
  return std::make_unique<word_junk_filter>(name);
}
