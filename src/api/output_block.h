// The output of a conversion gathered in one block of memory, for a caller
// that takes it whole (quillo_convert_to_memory).
#pragma once

#include <cstddef>

// A block that grows, doubling, as output is appended. Its bytes come from
// malloc, so that quillo_free (free) releases the block handed over.
class output_block {
 public:
  output_block() = default;
  ~output_block();
  output_block(const output_block &) = delete;
  output_block &operator=(const output_block &) = delete;

  // The writer callback of a conversion into the output_block at context;
  // 1 (a failed write) when memory runs out.
  static int append(void *context, const char *bytes, size_t length);

  // Hands over the bytes appended, followed by a NUL byte, and sets
  // *length to their count; null when memory runs out. The block is empty
  // afterwards.
  char *release(size_t *length);

 private:
  bool reserve(size_t length);

  char *bytes_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};
