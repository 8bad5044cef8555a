// What deciphers an encrypted stream: each byte by its position in the
// stream, so that any stretch of it can be read on its own.
#pragma once

#include <cstddef>
#include <cstdint>

class stream_cipher {
 public:
  virtual ~stream_cipher() = default;

  // Deciphers in place the len bytes at data, which the stream holds from
  // position pos on.
  virtual void decipher(uint64_t pos, unsigned char *data, size_t len) const = 0;
};
