// Random access to the bytes that hold a compound file's sectors, as its
// streams need it.
#pragma once

#include <cstddef>
#include <cstdint>

class sector_reader {
 public:
  virtual ~sector_reader() = default;

  // Copies up to len bytes from offset into buf; returns the number copied
  // (short only at the end of the bytes or on a read error).
  virtual size_t read_at(uint64_t offset, unsigned char *buf, size_t len) const = 0;
};
