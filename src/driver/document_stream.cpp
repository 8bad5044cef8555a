#include "driver/document_stream.h"

#include <fstream>

#include "input/word_junk_filter.h"

namespace {

std::unique_ptr<std::streambuf> open_raw(const char *name) {
  auto file = std::make_unique<std::filebuf>();
  if (file->open(name, std::ios::in | std::ios::binary) == nullptr) return nullptr;
  return file;
}

}  // namespace

std::unique_ptr<std::streambuf> open_document_stream(const char *name, int raw) {
  if (raw) return open_raw(name);
  return std::make_unique<word_junk_filter>(name);
}
