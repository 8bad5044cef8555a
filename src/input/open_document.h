// The one way a document is opened: from a file descriptor or from memory,
// it is read once and delivered as its raw bytes, as the text of a Word
// document's own structure, or as what the text filter finds in it.
#pragma once

#include <memory>
#include <string>

#include "input/document_buffer.h"

// What open_document made of a document.
enum document_status {
  DOCUMENT_OPENED,      // *document delivers its text
  DOCUMENT_ENCRYPTED,   // an encrypted Word document, which has no readable text
  DOCUMENT_UNREADABLE,  // reading the input failed before its kind was known
  DOCUMENT_RTF,         // no Word document but RTF, ...
  DOCUMENT_ZIP,         // ... a ZIP container (.docx, .odt) ...
  DOCUMENT_PDF,         // ... or PDF: not converted
};

// Opens the document read from fd (from its current offset on; fd is taken
// over and closed when the reader is destroyed) and sets *document to its
// reader, owned by the caller, which delivers the text in UTF-8: the bytes
// read as 8-bit text when raw is set; otherwise the text read from the Word
// document's own structure when it is a readable Word compound file, and
// else the document's text as the Word text filter finds it (damaged
// compound files included), read as 8-bit text. A file that starts like an
// RTF, ZIP or PDF file is refused instead. With story_groups a Word
// document's text also holds its headers and footers, text boxes and
// comments under group headings (see open_word_document). A compound file
// that cannot be sought in, such as one arriving through a pipe, is first
// read into memory as far as its header declares it; what follows is read
// only when the file goes to the filter. *document is left empty unless
// the status is DOCUMENT_OPENED. With keep_deleted, a Word document's
// deleted revisions stay in its text.
document_status open_document(int fd, bool raw, bool story_groups,
                              std::unique_ptr<document_buffer> *document,
                              bool keep_deleted = false);

// As above, for the document whose bytes are held in bytes.
document_status open_document(std::string bytes, bool raw, bool story_groups,
                              std::unique_ptr<document_buffer> *document,
                              bool keep_deleted = false);
