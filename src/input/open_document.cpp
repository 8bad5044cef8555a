#include "input/open_document.h"

#include <cstdio>
#include <sstream>
#include <utility>

#include "input/compound_file.h"
#include "input/eight_bit_reader.h"
#include "input/fd_buffer.h"
#include "input/foreign_format.h"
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

// The rest of source in memory; none when reading it fails.
std::unique_ptr<std::istream> read_whole(std::istream &source) {
  std::string bytes;
  char chunk[65536];
  while (source.read(chunk, sizeof chunk) || source.gcount() > 0)
    bytes.append(chunk, static_cast<size_t>(source.gcount()));
  if (source.bad()) return nullptr;
  return std::make_unique<std::istringstream>(std::move(bytes));
}

// The Word document in the compound file held in source, with its
// properties in *summary (when not null); null when the file has no
// readable Word text structure, with the reason in *status.
std::unique_ptr<document_buffer> open_compound(std::shared_ptr<std::istream> source,
                                               const open_options &options,
                                               word_open_status *status,
                                               document_summary *summary) {
  *status = WORD_DAMAGED;
  auto file = std::make_unique<compound_file>(std::move(source));
  if (!file->load()) return nullptr;
  if (summary != nullptr) *summary = read_document_summary(*file);
  return open_word_document(std::move(file), options.story_groups, status, options.keep_deleted);
}

document_status open_source(std::unique_ptr<std::istream> source, const open_options &options,
                            std::unique_ptr<document_buffer> *document,
                            document_summary *summary) {
  document->reset();
  if (summary != nullptr) *summary = {};
  if (options.raw) {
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
  if (compound && !seekable(*source)) {
    source = read_whole(*source);
    if (source == nullptr) return DOCUMENT_UNREADABLE;
  }
  std::shared_ptr<std::istream> shared = std::move(source);
  if (compound) {
    word_open_status status;
    *document = open_compound(shared, options, &status, summary);
    if (*document != nullptr) return DOCUMENT_OPENED;
    if (status == WORD_ENCRYPTED) return DOCUMENT_ENCRYPTED;
  }
  // Anything else, damaged compound files included, goes through the filter
  // from the first byte on.
  shared->clear();
  shared->seekg(0);
  *document = std::make_unique<eight_bit_reader>(std::make_unique<word_junk_filter>(std::move(shared)));
  return DOCUMENT_OPENED;
}

}  // namespace

document_status open_document(int fd, const open_options &options,
                              std::unique_ptr<document_buffer> *document,
                              document_summary *summary) {
  return open_source(std::make_unique<fd_stream>(fd), options, document, summary);
}

document_status open_document(std::string bytes, const open_options &options,
                              std::unique_ptr<document_buffer> *document,
                              document_summary *summary) {
  return open_source(std::make_unique<std::istringstream>(std::move(bytes)), options, document,
                     summary);
}
