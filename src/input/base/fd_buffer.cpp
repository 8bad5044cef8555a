#include "input/base/fd_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <ios>

namespace {

const size_t buffer_bytes = 32768;

}  // namespace

fd_buffer::fd_buffer(int fd) : fd_(fd), origin_(lseek(fd, 0, SEEK_CUR)), buffer_(buffer_bytes) {
  if (origin_ < 0) origin_ = 0;
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

fd_buffer::~fd_buffer() { close(fd_); }

fd_buffer::int_type fd_buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  char *const begin = buffer_.data();
  // The buffered bytes are kept until the buffer is full, so that a pipe
  // can still go back over them.
  if (egptr() == begin + buffer_.size()) {
    buffer_start_ += static_cast<off_t>(buffer_.size());
    setg(begin, begin, begin);
  }
  ssize_t got;
  do {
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
  const off_t buffered = static_cast<off_t>(egptr() - eback());
  off_t target = off;
  if (dir == std::ios_base::cur) {
    target += buffer_start_ + static_cast<off_t>(gptr() - eback());
  } else if (dir == std::ios_base::end) {
    const off_t end = lseek(fd_, 0, SEEK_END);
    if (end < 0 || lseek(fd_, origin_ + buffer_start_ + buffered, SEEK_SET) < 0) return failed;
    target += end - origin_;
  }
  if (target < 0) return failed;
  if (target >= buffer_start_ && target <= buffer_start_ + buffered) {
    setg(eback(), eback() + (target - buffer_start_), egptr());
    return pos_type(target);
  }
  if (lseek(fd_, origin_ + target, SEEK_SET) < 0) return failed;
  buffer_start_ = target;
  setg(buffer_.data(), buffer_.data(), buffer_.data());
  return pos_type(target);
}

fd_buffer::pos_type fd_buffer::seekpos(pos_type pos, std::ios_base::openmode which) {
  return seekoff(off_type(pos), std::ios_base::beg, which);
}
