// The output of a conversion as a C stream whose bytes go to a writer
// callback, so that the back-ends write to it as to a file.
#pragma once

#include <cstdio>
#include <memory>

#include "quillo.h"

// A stream open for writing to write with context, buffered in large
// blocks, for as long as the object lives.
class output_sink {
 public:
  output_sink(quillo_writer write, void *context);
  ~output_sink();
  output_sink(const output_sink &) = delete;
  output_sink &operator=(const output_sink &) = delete;

  // The stream; null when it could not be made (memory ran out).
  FILE *stream() const { return stream_; }

  // Hands on what the stream holds and closes it; false when a write to
  // the callback failed, now or before.
  bool finish();

 private:
  static constexpr size_t buffer_size = size_t{1} << 18;

  static ssize_t write_out(void *cookie, const char *bytes, size_t length);

  quillo_writer write_;
  void *context_;
  bool failed_ = false;
  std::unique_ptr<char[]> buffer_;
  FILE *stream_ = nullptr;
};
