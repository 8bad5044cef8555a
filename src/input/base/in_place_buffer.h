// A stream buffer that reads bytes in memory where they lie, without a copy.
#pragma once

#include <cstddef>
#include <istream>
#include <streambuf>

class in_place_buffer : public std::streambuf {
 public:
  // Reads the size bytes at bytes, which must stay unchanged for as long as
  // the buffer lives.
  in_place_buffer(const char *bytes, size_t size);

 protected:
  // Moves to a position within the bytes (their end included); -1 for any
  // other.
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;
};

// An input stream that reads bytes in memory through its own in_place_buffer.
class in_place_stream : public std::istream {
 public:
  in_place_stream(const char *bytes, size_t size) : std::istream(nullptr), buffer_(bytes, size) {
    rdbuf(&buffer_);
  }

 private:
  in_place_buffer buffer_;
};
