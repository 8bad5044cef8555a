// A compound_stream over bytes in memory, for tests of the readers that
// take one, and the bytes of a string as a span.
#pragma once

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "input/container/compound_stream.h"
#include "input/container/sector_reader.h"

// The bytes of s.
inline std::span<const unsigned char> span_of(const std::string &s) {
  return {reinterpret_cast<const unsigned char *>(s.data()), s.size()};
}

class memory_stream {
 public:
  explicit memory_stream(std::string bytes) : file_(std::move(bytes)) {
    unit_list units;
    for (size_t i = 0; i < (file_.bytes.size() + 511) / 512; ++i) units.push_back(static_cast<uint32_t>(i));
    stream_ = compound_stream(&file_, nullptr, 9, units, static_cast<uint32_t>(file_.bytes.size()));
  }
  memory_stream(const memory_stream &) = delete;
  memory_stream &operator=(const memory_stream &) = delete;

  const compound_stream &stream() const { return stream_; }

 private:
  // The stream's sector n lies at file offset (n + 1) * 512.
  struct bytes_reader : sector_reader {
    explicit bytes_reader(std::string b) : bytes(std::move(b)) {}
    size_t read_at(uint64_t offset, unsigned char *buf, size_t len) const override {
      if (offset < 512 || offset - 512 >= bytes.size()) return 0;
      size_t at = static_cast<size_t>(offset - 512);
      if (len > bytes.size() - at) len = bytes.size() - at;
      std::memcpy(buf, bytes.data() + at, len);
      return len;
    }
    std::string bytes;
  };

  bytes_reader file_;
  compound_stream stream_;
};
