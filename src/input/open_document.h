// The one way a document is opened: from a file descriptor or from memory,
// it is read once and delivered as its raw bytes, as the text of a Word
// document's own structure, or as what the text filter finds in it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "input/base/document_buffer.h"
#include "input/summary/document_summary.h"

// What open_document made of a document.
enum document_status {
  DOCUMENT_OPENED,      // *document delivers its text
  DOCUMENT_ENCRYPTED,   // an encrypted Word document, and no password was given
  DOCUMENT_WRONG_PASSWORD,       // an encrypted Word document the password does not open
  DOCUMENT_CIPHER_UNSUPPORTED,   // an encryption not read here (Word 6/95's, AES)
  DOCUMENT_CIPHER_DAMAGED,       // an encryption header that is damaged
  DOCUMENT_UNREADABLE,  // reading the input failed before its kind was known
  DOCUMENT_RTF,         // no Word document but RTF, ...
  DOCUMENT_ZIP,         // ... a ZIP container (.docx, .odt) ...
  DOCUMENT_PDF,         // ... or PDF: not converted
};

// How open_document reads a document.
struct open_options {
  bool raw = false;           // deliver the bytes as 8-bit text, nothing else
  bool story_groups = false;  // a Word document's headers and footers, text boxes
                              // and comments too (see open_word_document)
  bool keep_deleted = false;  // a Word document's deleted revisions stay in its text
  bool pictures = false;      // a Word document's text marks its pictures, whose
                              // files the reader's media() writes
  // The password that decrypts an encrypted Word document (UTF-8); none:
  // such a document is refused.
  std::optional<std::string> password = std::nullopt;
};

// Opens the document read from fd (from its current offset on; fd is taken
// over and closed when the reader is destroyed) and sets *document to its
// reader, owned by the caller, which delivers the text in UTF-8: the bytes
// read as 8-bit text with options.raw; otherwise the text read from the
// Word document's own structure when it is a readable Word compound file,
// and else the document's text as the Word text filter finds it (damaged
// compound files included), read as 8-bit text. A file that starts like an
// RTF, ZIP or PDF file is refused instead. A compound file that cannot be
// sought in, such as one arriving through a pipe, is first read into memory
// as far as its header declares it; what follows is read only when the file
// goes to the filter. *document is left empty unless the status is
// DOCUMENT_OPENED. When summary is not null it receives the document's
// properties (none unless the document is a compound file that keeps them),
// also for a document that is refused.
document_status open_document(int fd, const open_options &options,
                              std::unique_ptr<document_buffer> *document,
                              document_summary *summary = nullptr);

// As above, for the document whose bytes are held in bytes.
document_status open_document(std::string bytes, const open_options &options,
                              std::unique_ptr<document_buffer> *document,
                              document_summary *summary = nullptr);

// As above, for the document of the size bytes at bytes, read where they
// lie: they must stay unchanged for as long as *document lives.
document_status open_document_in_place(const char *bytes, size_t size, const open_options &options,
                                       std::unique_ptr<document_buffer> *document,
                                       document_summary *summary = nullptr);
