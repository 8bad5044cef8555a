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
  // A seekable descriptor is read through two windows, each holding a
  // stretch of the file: a reader that goes back and forth between two
  // places (the text and the pages that describe it) finds both in memory.
  struct window {
    off_t start = 0;          // position of its first byte
    std::vector<char> bytes;  // its bytes: the get area when it is in use
    size_t length = 0;        // how many of them are read
  };

  // Refills the window in use from the position after its last byte.
  int_type underflow_window();
  // Makes the window that holds target (up to its end included) the one in
  // use, else the other window, emptied at target; returns target.
  pos_type seek_window(off_t target);

  int fd_;
  off_t origin_;              // the descriptor's offset at position 0; 0 when not seekable
  bool seekable_;
  // A pipe:
  off_t buffer_start_ = 0;    // position of the first buffered byte
  std::vector<char> buffer_;  // buffered bytes: the descriptor stands after the last
  // A seekable descriptor:
  window windows_[2];
  int in_use_ = 0;            // the window whose bytes are the get area
};

// An input stream that reads a file descriptor through its own fd_buffer.
class fd_stream : public std::istream {
 public:
  // Takes fd over, as fd_buffer does.
  explicit fd_stream(int fd) : std::istream(nullptr), buffer_(fd) { rdbuf(&buffer_); }

 private:
  fd_buffer buffer_;
};
