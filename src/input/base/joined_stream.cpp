/*
 * Joins two streams behind one 32768-byte buffer. Each underflow refills the buffer from first_
 * until a read of it yields nothing, then from second_.
 */
#include "input/base/joined_stream.h"

#include <ios>
#include <utility>

namespace {

const size_t buffer_bytes = 32768;

// Reads up to size bytes of in into data; the number read. Throws
// std::ios_base::failure when the read fails.
std::streamsize read_some(std::istream &in, char *data, std::streamsize size) {
  // Reaching the end mid-read only sets eof and fail, so a short final stretch is still delivered.
  // Only bad throws.
  in.read(data, size);
  if (in.bad()) throw std::ios_base::failure("read error");
  return in.gcount();
}

}  // namespace

joined_buffer::joined_buffer(std::shared_ptr<std::istream> first,
                             std::unique_ptr<std::istream> second)
    : first_(std::move(first)), second_(std::move(second)), buffer_(buffer_bytes) {
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

joined_buffer::int_type joined_buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const std::streamsize size = static_cast<std::streamsize>(buffer_.size());
  std::streamsize got = read_some(*first_, buffer_.data(), size);
  // An exhausted first_ keeps yielding 0, so every later refill goes straight on to second_.
  if (got == 0) got = read_some(*second_, buffer_.data(), size);
  if (got == 0) return traits_type::eof();
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}
