/*
 * Delivers a file's bytes through the stream-buffer interface by refilling a 64 KiB buffer with
 * fread whenever the read area runs out. failed_ records a read error, and from then on every call
 * ends the stream.
 */
#include "input/raw_document.h"

namespace {

const size_t buffer_bytes = 65536;

}  // namespace

std::unique_ptr<raw_document> raw_document::open(const char *name) {
  FILE *file = std::fopen(name, "rb");
  if (file == nullptr) return nullptr;
  return std::unique_ptr<raw_document>(new raw_document(file));
}

raw_document::raw_document(FILE *file) : file_(file), buffer_(buffer_bytes) {}

raw_document::~raw_document() { std::fclose(file_); }

raw_document::int_type raw_document::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (failed_) return traits_type::eof();
  size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (got == 0) {
    // A fread of 0 bytes at end of file is no failure; only ferror sets failed_, which makes the
    // check above end every later call at once.
    failed_ = std::ferror(file_) != 0;
    return traits_type::eof();
  }
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}
