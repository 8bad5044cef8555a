// The stream buffer that delivers a document's bytes unchanged, for raw
// mode.
#pragma once

#include <istream>
#include <memory>
#include <vector>

#include "input/base/document_buffer.h"

class raw_document : public document_buffer {
 public:
  // A buffer over the bytes of source from its current position on.
  explicit raw_document(std::shared_ptr<std::istream> source);

  // True once reading the source failed; the bytes before the failure have
  // been delivered and nothing after it is.
  bool read_failed() const override { return failed_; }

 protected:
  // Refills the read area with the source's next bytes; end-of-file at the
  // end of the source or after a read error.
  int_type underflow() override;

 private:
  std::shared_ptr<std::istream> source_;  // never null
  bool failed_ = false;
  std::vector<char> buffer_;
};
