#include "driver/document_stream.h"

#include <fstream>

#include "input/word_document.h"
#include "input/word_junk_filter.h"

namespace {

std::unique_ptr<std::streambuf> open_raw(const char *name) {
  auto file = std::make_unique<std::filebuf>();
  if (file->open(name, std::ios::in | std::ios::binary) == nullptr) return nullptr;
  return file;
}

}  // namespace

std::unique_ptr<std::streambuf> open_document_stream(const char *name, int raw, int *encrypted) {
  *encrypted = 0;
  if (raw) return open_raw(name);
  word_open_status status;
  std::unique_ptr<std::streambuf> word = open_word_document(name, &status);
  if (word) return word;
  if (status == WORD_ENCRYPTED) {
    *encrypted = 1;
    return nullptr;
  }
  // Anything else, damaged compound files included, goes through the filter.
  return std::make_unique<word_junk_filter>(name);
}
