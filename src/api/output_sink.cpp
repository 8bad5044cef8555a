/*
 * Wraps a writer callback in a C stream made with fopencookie, which has only a write function. It
 * is buffered through the 256 KiB buffer_, which the stream never frees. write_out hands each
 * flushed block to the callback and keeps the first failure in failed_, and finish closes the
 * stream and reports it.
 */
#include "api/output_sink.h"

#include <new>

output_sink::output_sink(quillo_writer write, void *context)
    : write_(write), context_(context), buffer_(new (std::nothrow) char[buffer_size]) {
  // Without the buffer, stream_ stays null and stream() reports the failure.
  if (buffer_ == nullptr) return;
  cookie_io_functions_t functions = {nullptr, write_out, nullptr, nullptr};
  stream_ = fopencookie(this, "w", functions);
  if (stream_ != nullptr) std::setvbuf(stream_, buffer_.get(), _IOFBF, buffer_size);
}

output_sink::~output_sink() {
  if (stream_ != nullptr) std::fclose(stream_);
}

bool output_sink::finish() {
  // fclose flushes what remains through write_out, so failed_ is read only after it.
  const bool ok = std::fclose(stream_) == 0 && !failed_;
  stream_ = nullptr;
  return ok;
}

ssize_t output_sink::write_out(void *cookie, const char *bytes, size_t length) {
  output_sink *sink = static_cast<output_sink *>(cookie);
  // After one failed write the callback is no longer called and each later write fails too.
  if (sink->failed_ || sink->write_(sink->context_, bytes, length) != 0) {
    sink->failed_ = true;
    return -1;
  }
  return static_cast<ssize_t>(length);
}
