/*
 * Gathers conversion output in one malloc'd block: append is the writer callback and grows the
 * block through reserve, and release hands the bytes over with a closing NUL and leaves the block
 * empty.
 */
#include "api/output_block.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

output_block::~output_block() { std::free(bytes_); }

int output_block::append(void *context, const char *bytes, size_t length) {
  output_block *block = static_cast<output_block *>(context);
  if (!block->reserve(length)) return 1;
  std::memcpy(block->bytes_ + block->size_, bytes, length);
  block->size_ += length;
  return 0;
}

char *output_block::release(size_t *length) {
  // Room for the closing NUL beyond the size_ bytes appended, so a block with nothing appended
  // still returns a one-byte string.
  if (!reserve(1)) return nullptr;
  bytes_[size_] = '\0';
  char *bytes = bytes_;
  *length = size_;
  bytes_ = nullptr;
  size_ = capacity_ = 0;
  return bytes;
}

// Room for length more bytes; false when memory runs out (or the size
// would overflow).
bool output_block::reserve(size_t length) {
  if (capacity_ - size_ >= length) return true;
  // Holding size_ plus length under SIZE_MAX / 2 keeps the doubling below from overflowing.
  if (length > SIZE_MAX / 2 - size_) return false;
  // Growth starts at 4096 and doubles until length fits: with size_ 0, capacity 0 and length
  // 10000, that is 4096, 8192, then 16384.
  size_t capacity = capacity_ < 4096 ? 4096 : capacity_;
  while (capacity - size_ < length) capacity *= 2;
  char *grown = static_cast<char *>(std::realloc(bytes_, capacity));
  // When realloc fails, the old bytes stay owned and unchanged.
  if (grown == nullptr) return false;
  bytes_ = grown;
  capacity_ = capacity;
  return true;
}
