// An input stream that reads one stream to its end and then another: the
// start of a piped document held in memory, then the rest of the pipe.
#pragma once

#include <istream>
#include <memory>
#include <streambuf>
#include <vector>

class joined_buffer : public std::streambuf {
 public:
  // Reads first from its current position to its end, then second.
  joined_buffer(std::shared_ptr<std::istream> first, std::unique_ptr<std::istream> second);

 protected:
  // Reads more bytes; end-of-file at the end of second. A failed read of
  // either stream throws std::ios_base::failure, which a stream turns into
  // badbit.
  int_type underflow() override;

 private:
  std::shared_ptr<std::istream> first_;
  std::unique_ptr<std::istream> second_;
  std::vector<char> buffer_;
};

class joined_stream : public std::istream {
 public:
  // Takes the streams over, as joined_buffer does.
  joined_stream(std::shared_ptr<std::istream> first, std::unique_ptr<std::istream> second)
      : std::istream(nullptr), buffer_(std::move(first), std::move(second)) {
    rdbuf(&buffer_);
  }

 private:
  joined_buffer buffer_;
};
