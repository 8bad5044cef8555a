#include "input/open_document.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <utility>

#include "input/container/compound_file.h"
#include "input/filter/eight_bit_reader.h"
#include "input/base/fd_buffer.h"
#include "input/base/in_place_buffer.h"
#include "input/filter/foreign_format.h"
#include "input/base/joined_stream.h"
#include "input/filter/raw_document.h"
#include "input/decryption/word_decryption.h"
#include "input/word/word_document.h"
#include "input/filter/word_junk_filter.h"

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

// The status of a Word document that unlocking left unreadable.
document_status refusal(unlock_status status) {
  switch (status) {
    case UNLOCK_WRONG_PASSWORD: return DOCUMENT_WRONG_PASSWORD;
    case UNLOCK_UNSUPPORTED: return DOCUMENT_CIPHER_UNSUPPORTED;
    case UNLOCK_DAMAGED: return DOCUMENT_CIPHER_DAMAGED;
    default: return DOCUMENT_ENCRYPTED;
  }
}

// Opens the Word document in the compound file held in source, decrypting
// it with options.password when it is encrypted, and sets *summary (when
// not null) to its properties. True with *document set or *status saying
// why it is refused; false when the file has no sound Word text structure.
bool open_compound(std::shared_ptr<std::istream> source, const open_options &options,
                   std::unique_ptr<document_buffer> *document, document_status *status,
                   document_summary *summary) {
  auto file = std::make_unique<compound_file>(std::move(source));
  if (!file->load()) return false;
  if (summary != nullptr) *summary = read_document_summary(*file);
  unlock_status unlocked = unlock_word_document(file.get(), options.password);
  if (unlocked != UNLOCK_PLAIN && unlocked != UNLOCK_DECRYPTED) {
    *status = refusal(unlocked);
    return true;
  }
  word_open_status word_status;
  *document = open_word_document(std::move(file), options.story_groups, &word_status,
                                 options.keep_deleted, options.pictures);
  *status = word_status == WORD_ENCRYPTED ? DOCUMENT_ENCRYPTED : DOCUMENT_OPENED;
  return *document != nullptr || word_status == WORD_ENCRYPTED;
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
  // A compound file that cannot be sought in is read into memory, as far as
  // it goes; the rest of the input stays in rest.
  std::unique_ptr<std::istream> rest;
  if (compound && !seekable(*source)) {
    rest = std::move(source);
    source = read_declared(*rest);
    if (source == nullptr) return DOCUMENT_UNREADABLE;
  }
  std::shared_ptr<std::istream> shared = std::move(source);
  document_status status;
  if (compound && open_compound(shared, options, document, &status, summary)) return status;
  // Anything else, damaged compound files included, goes through the filter
  // from the first byte on, to the end of the input.
  shared->clear();
  shared->seekg(0);
  if (rest != nullptr) shared = std::make_shared<joined_stream>(std::move(shared), std::move(rest));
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

document_status open_document_in_place(const char *bytes, size_t size, const open_options &options,
                                       std::unique_ptr<document_buffer> *document,
                                       document_summary *summary) {
  return open_source(std::make_unique<in_place_stream>(bytes, size), options, document, summary);
}
