// The stream buffer that delivers a document's characters to the token
// pipeline, able to tell the end of the document from a failed read.
#pragma once

#include <streambuf>

class document_buffer : public std::streambuf {
 public:
  // True once reading the document's file has failed, so that the text
  // delivered may be cut short; reaching the end of the file is no failure.
  virtual bool read_failed() const = 0;
};
