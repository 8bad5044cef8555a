// The stream buffer that delivers a document file's bytes unchanged, for
// raw mode.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "input/document_buffer.h"

class raw_document : public document_buffer {
 public:
  // A buffer over the named file, or null when it cannot be opened for
  // reading. The result owns the file and closes it when destroyed.
  static std::unique_ptr<raw_document> open(const char *name);

  raw_document(const raw_document &) = delete;
  raw_document &operator=(const raw_document &) = delete;
  ~raw_document() override;

  // True once reading the file failed; the bytes before the failure have
  // been delivered and nothing after it is.
  bool read_failed() const override { return failed_; }

 protected:
  // Refills the read area with the file's next bytes; end-of-file at the
  // end of the file or after a read error.
  int_type underflow() override;

 private:
  explicit raw_document(FILE *file);

  FILE *file_;  // owned, never null
  bool failed_ = false;
  std::vector<char> buffer_;
};
