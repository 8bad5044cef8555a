/*
 * Passes a source's bytes through unchanged, refilling a 65536-byte buffer on each underflow.
 */
#include "input/filter/raw_document.h"

#include <utility>

namespace {

const size_t buffer_bytes = 65536;

}  // namespace

raw_document::raw_document(std::shared_ptr<std::istream> source)
    : source_(std::move(source)), buffer_(buffer_bytes) {}

raw_document::int_type raw_document::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (failed_) return traits_type::eof();
  source_->read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  const auto got = source_->gcount();
  // A short read still delivers its bytes; only a read that yields none ends the stream, and
  // failed_ records whether that was an error.
  if (got == 0) {
    failed_ = source_->bad();
    return traits_type::eof();
  }
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}
