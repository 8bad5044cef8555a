// The choice of reader that delivers a document's characters to the token
// pipeline.
#pragma once

#include <memory>
#include <streambuf>

// A stream buffer over the named document, owned by the caller: the file's
// bytes unchanged when raw is set, otherwise the document's text as the
// Word text filter finds it. Destroying it closes the file. None when a raw
// file cannot be opened.
std::unique_ptr<std::streambuf> open_document_stream(const char *name, int raw);
