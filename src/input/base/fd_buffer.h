// A stream buffer that reads a file descriptor: a file, or a pipe such as
// the standard input stream.
#pragma once

#include <sys/types.h>

#include <istream>
#include <streambuf>
#include <vector>

class fd_buffer : public std::streambuf {
 public:
  // Reads fd from its current offset on, which counts as position 0; takes
  // fd over and closes it when destroyed.
  explicit fd_buffer(int fd);
  fd_buffer(const fd_buffer &) = delete;
  fd_buffer &operator=(const fd_buffer &) = delete;
  ~fd_buffer() override;

 protected:
  // Reads more bytes; end-of-file at the end of the input. A failed read
  // throws std::ios_base::failure, which a stream turns into badbit.
  int_type underflow() override;
  // Moves to a position. Within the bytes buffered since the last discard
  // any position can be reached, so even a pipe can go back to its start
  // until its first buffer is full; elsewhere only a seekable descriptor
  // moves. The position reached, or -1 when it cannot be reached.
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

 private:
  int fd_;
  off_t origin_;              // the descriptor's offset at position 0; 0 when not seekable
  off_t buffer_start_ = 0;    // position of the first buffered byte
  std::vector<char> buffer_;  // buffered bytes: the descriptor stands after the last
};

// An input stream that reads a file descriptor through its own fd_buffer.
class fd_stream : public std::istream {
 public:
  // Takes fd over, as fd_buffer does.
  explicit fd_stream(int fd) : std::istream(nullptr), buffer_(fd) { rdbuf(&buffer_); }

 private:
  fd_buffer buffer_;
};
