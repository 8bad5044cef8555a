// The stream buffer under which a document's text is read: it owns the
// document's input stream and a fixed work buffer that every refill reads
// into. Subclasses decide what of the document is delivered.
#pragma once

#include <istream>
#include <memory>

#include "input/base/document_buffer.h"

class junk_filter : public document_buffer {
 public:
  // Bytes in the work buffer: the most that one refill holds.
  static constexpr int buffer_size = 1030;

  // A filter without a source; it delivers nothing until a subclass sets
  // one.
  junk_filter() = default;
  junk_filter(const junk_filter &) = delete;
  junk_filter &operator=(const junk_filter &) = delete;

  // True once reading the source failed.
  bool read_failed() const override;

 protected:
  // The filter cannot be written to: always end-of-file.
  int_type overflow(int_type c) override;
  // Refills the read area with the next delivered characters; end-of-file
  // when the document has nothing more to deliver.
  int_type underflow() override = 0;
  // Nothing is buffered for writing: does nothing and returns 0.
  int sync() override;

  // Copies len bytes from data (which may lie in the work buffer) to the
  // work buffer at offset, then reads from the source into the buffer from
  // offset + len + gap up to its end. Returns len plus the bytes read (0
  // read when there is no source or it is exhausted). REQUIRES: offset +
  // len + gap <= buffer_size; at exactly the buffer's end nothing is read.
  int __fill(const char *data, int len, int gap, int offset);

  // True when nothing more can be read: no source, or its end was reached
  // or a read failed.
  bool source_exhausted() const;

  std::shared_ptr<std::istream> source;  // the document; null: none
  char buffer[buffer_size];        // the work buffer, rewritten in place
};
