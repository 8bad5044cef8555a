#include "input/open_document.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <utility>

#include "input/compound_file.h"
#include "input/eight_bit_reader.h"
#include "input/fd_buffer.h"
#include "input/foreign_format.h"
#include "input/joined_stream.h"
#include "input/raw_document.h"
#include "input/word_document.h"
#include "input/word_junk_filter.h"

namespace {

// True when source can be sought in, as a compound file's structure needs.
// Leaves source at its start.
bool seekable(std::istream &source) {
  source.clear();
  const bool ok = static_cast<bool>(source.seekg(0, std::ios::end));
  source.clear();
  source.seekg(0);
  return ok;
}

// The compound file at the start of source in memory, as far as its header
// declares it (compound_file::declared_size): what follows it in source is
// left unread. None when reading fails.
std::unique_ptr<std::istream> read_declared(std::istream &source) {
  std::string bytes(compound_file::header_size, '\0');
  source.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(source.gcount()));
  uint64_t declared = 0;
  if (bytes.size() == compound_file::header_size)
    declared = compound_file::declared_size(reinterpret_cast<const unsigned char *>(bytes.data()));
  char chunk[65536];
  while (bytes.size() < declared) {
    const uint64_t want = std::min<uint64_t>(sizeof chunk, declared - bytes.size());
    source.read(chunk, static_cast<std::streamsize>(want));
    if (source.gcount() == 0) break;
    bytes.append(chunk, static_cast<size_t>(source.gcount()));
  }
  if (source.bad()) return nullptr;
  return std::make_unique<std::istringstream>(std::move(bytes));
}

document_status open_source(std::unique_ptr<std::istream> source, bool raw, bool story_groups,
                            std::unique_ptr<document_buffer> *document, bool keep_deleted) {
  document->reset();
  if (raw) {
    *document = std::make_unique<eight_bit_reader>(std::make_unique<raw_document>(std::move(source)));
    return DOCUMENT_OPENED;
  }
  // The first read tells a source that cannot be read at all.
  if (source->peek() == EOF && source->bad()) return DOCUMENT_UNREADABLE;
  switch (foreign_format_of(*source)) {
    case FOREIGN_RTF: return DOCUMENT_RTF;
    case FOREIGN_ZIP: return DOCUMENT_ZIP;
    case FOREIGN_PDF: return DOCUMENT_PDF;
    case FOREIGN_NONE: break;
  }
  const bool compound = compound_file::has_signature(*source);
  // A compound file that cannot be sought in is read into memory, as far as
  // it goes; the rest of the input stays in rest.
  std::unique_ptr<std::istream> rest;
  if (compound && !seekable(*source)) {
    rest = std::move(source);
    source = read_declared(*rest);
    if (source == nullptr) return DOCUMENT_UNREADABLE;
  }
  std::shared_ptr<std::istream> shared = std::move(source);
  if (compound) {
    word_open_status status;
    *document = open_word_document(shared, story_groups, &status, keep_deleted);
    if (*document != nullptr) return DOCUMENT_OPENED;
    if (status == WORD_ENCRYPTED) return DOCUMENT_ENCRYPTED;
  }
  // Anything else, damaged compound files included, goes through the filter
  // from the first byte on, to the end of the input.
  shared->clear();
  shared->seekg(0);
  if (rest != nullptr) shared = std::make_shared<joined_stream>(std::move(shared), std::move(rest));
  *document = std::make_unique<eight_bit_reader>(std::make_unique<word_junk_filter>(std::move(shared)));
  return DOCUMENT_OPENED;
}

}  // namespace

document_status open_document(int fd, bool raw, bool story_groups,
                              std::unique_ptr<document_buffer> *document, bool keep_deleted) {
  return open_source(std::make_unique<fd_stream>(fd), raw, story_groups, document, keep_deleted);
}

document_status open_document(std::string bytes, bool raw, bool story_groups,
                              std::unique_ptr<document_buffer> *document, bool keep_deleted) {
  return open_source(std::make_unique<std::istringstream>(std::move(bytes)), raw, story_groups,
                     document, keep_deleted);
}
