// The stream buffer that delivers an 8-bit document's characters as UTF-8:
// raw mode and the text filter read bytes, which this buffer reads as
// unicode_from_eight_bit says.
#pragma once

#include <memory>
#include <vector>

#include "input/base/document_buffer.h"

class eight_bit_reader : public document_buffer {
 public:
  // Delivers the bytes of source, which it takes over, as UTF-8.
  explicit eight_bit_reader(std::unique_ptr<document_buffer> source);
  eight_bit_reader(const eight_bit_reader &) = delete;
  eight_bit_reader &operator=(const eight_bit_reader &) = delete;

  // The buffer whose bytes this one delivers.
  const document_buffer &source() const { return *source_; }

  // True once reading the source failed.
  bool read_failed() const override { return source_->read_failed(); }

 protected:
  // Refills the read area from the next block of the source; end-of-file
  // when the source has no more.
  int_type underflow() override;

 private:
  static constexpr size_t block_bytes = 16384;

  std::unique_ptr<document_buffer> source_;
  std::vector<char> block_;  // bytes read from the source
  std::vector<char> text_;   // the read area: those bytes in UTF-8
};
