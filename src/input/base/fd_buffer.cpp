/*
 * Serves a file descriptor as a stream buffer, with positions counted from origin_, its offset at
 * construction. A seekable descriptor is read with pread at origin_ plus a window's start, through
 * two windows. A pipe is read with read into one buffer, which is kept until it is full so that
 * earlier bytes can still be reached. underflow and seekoff each branch on seekable_.
 */
#include "input/base/fd_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <ios>

namespace {

const size_t buffer_bytes = 32768;

}  // namespace

fd_buffer::fd_buffer(int fd)
    : fd_(fd), origin_(lseek(fd, 0, SEEK_CUR)), seekable_(origin_ >= 0) {
  // lseek fails on a pipe, so origin_ is 0 there.
  if (origin_ < 0) origin_ = 0;
  if (seekable_) {
    for (window &w : windows_) w.bytes.resize(buffer_bytes);
    // The get area starts empty, so the first read goes through underflow.
    setg(windows_[0].bytes.data(), windows_[0].bytes.data(), windows_[0].bytes.data());
  } else {
    buffer_.resize(buffer_bytes);
    setg(buffer_.data(), buffer_.data(), buffer_.data());
  }
}

fd_buffer::~fd_buffer() { close(fd_); }

fd_buffer::int_type fd_buffer::underflow_window() {
  window &w = windows_[in_use_];
  // The refill continues right after the bytes already read. For example, start 0 and length 32768
  // give the next pread at origin_ + 32768.
  w.start += static_cast<off_t>(w.length);
  w.length = 0;
  char *const begin = w.bytes.data();
  setg(begin, begin, begin);
  ssize_t got;
  do {
    // A read interrupted by a signal is retried.
    got = pread(fd_, begin, w.bytes.size(), origin_ + w.start);
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw std::ios_base::failure("read error");
  // At end of file the get area stays empty, with start already advanced past the old bytes.
  if (got == 0) return traits_type::eof();
  w.length = static_cast<size_t>(got);
  setg(begin, begin, begin + got);
  return traits_type::to_int_type(*gptr());
}

fd_buffer::pos_type fd_buffer::seek_window(off_t target) {
  for (int i = 0; i < 2; ++i) {
    window &w = windows_[i];
    // The end is included. For example, with start 0 and length 100, target 100 reuses this window
    // and the next underflow reads from 100.
    if (target >= w.start && target <= w.start + static_cast<off_t>(w.length)) {
      in_use_ = i;
      setg(w.bytes.data(), w.bytes.data() + (target - w.start), w.bytes.data() + w.length);
      return pos_type(target);
    }
  }
  // The window not in use is the one used least recently.
  in_use_ = 1 - in_use_;
  window &w = windows_[in_use_];
  // The window's bytes are read by the next underflow, from target on.
  w.start = target;
  w.length = 0;
  setg(w.bytes.data(), w.bytes.data(), w.bytes.data());
  return pos_type(target);
}

fd_buffer::int_type fd_buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (seekable_) return underflow_window();
  char *const begin = buffer_.data();
  // The buffered bytes are kept until the buffer is full, so that a pipe
  // can still go back over them.
  if (egptr() == begin + buffer_.size()) {
    // Once the buffer is full, its bytes are discarded and positions before buffer_start_ can no
    // longer be reached.
    buffer_start_ += static_cast<off_t>(buffer_.size());
    setg(begin, begin, begin);
  }
  ssize_t got;
  do {
    // New bytes are appended after the buffered ones, and gptr stays where it was.
    got = read(fd_, egptr(), begin + buffer_.size() - egptr());
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw std::ios_base::failure("read error");
  if (got == 0) return traits_type::eof();
  setg(begin, gptr(), egptr() + got);
  return traits_type::to_int_type(*gptr());
}

fd_buffer::pos_type fd_buffer::seekoff(off_type off, std::ios_base::seekdir dir,
                                       std::ios_base::openmode) {
  const pos_type failed = pos_type(off_type(-1));
  if (seekable_) {
    off_t target = off;
    if (dir == std::ios_base::cur) {
      target += windows_[in_use_].start + static_cast<off_t>(gptr() - eback());
    } else if (dir == std::ios_base::end) {
      // The file's size minus origin_, so the position stays relative. A target past the end is
      // allowed, and reading there gives end-of-file.
      const off_t end = lseek(fd_, 0, SEEK_END);
      if (end < 0) return failed;
      target += end - origin_;
    }
    return target < 0 ? failed : seek_window(target);
  }
  const off_t buffered = static_cast<off_t>(egptr() - eback());
  off_t target = off;
  if (dir == std::ios_base::cur) {
    target += buffer_start_ + static_cast<off_t>(gptr() - eback());
  } else if (dir == std::ios_base::end) {
    const off_t end = lseek(fd_, 0, SEEK_END);
    // Measuring the end moves the descriptor, so it is put back after the last buffered byte for
    // the next read. On a pipe lseek fails, giving −1.
    if (end < 0 || lseek(fd_, origin_ + buffer_start_ + buffered, SEEK_SET) < 0) return failed;
    target += end - origin_;
  }
  if (target < 0) return failed;
  // A position within the buffered bytes is reached without any input or output.
  if (target >= buffer_start_ && target <= buffer_start_ + buffered) {
    setg(eback(), eback() + (target - buffer_start_), egptr());
    return pos_type(target);
  }
  // Only a descriptor that lseek can move gets here. The buffer is then discarded and restarts at
  // target.
  if (lseek(fd_, origin_ + target, SEEK_SET) < 0) return failed;
  buffer_start_ = target;
  setg(buffer_.data(), buffer_.data(), buffer_.data());
  return pos_type(target);
}

fd_buffer::pos_type fd_buffer::seekpos(pos_type pos, std::ios_base::openmode which) {
  return seekoff(off_type(pos), std::ios_base::beg, which);
}
