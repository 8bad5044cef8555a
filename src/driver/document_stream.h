// The choice of reader that delivers a document's characters to the token
// pipeline.
#pragma once

#include <memory>

#include "input/document_buffer.h"

// A stream buffer over the named document that delivers its text in UTF-8,
// owned by the caller: the file's bytes read as 8-bit text when raw is set;
// otherwise the text read from the Word document's own structure when it is
// a readable Word compound file, and else the document's text as the Word
// text filter finds it, read as 8-bit text. Destroying it
// closes the file. None when a raw file cannot be opened, and none with
// *encrypted set to 1 (else 0) when the document is an encrypted Word
// document, which has no readable text.
std::unique_ptr<document_buffer> open_document_stream(const char *name, int raw, int *encrypted);
