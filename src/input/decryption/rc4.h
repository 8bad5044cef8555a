// The RC4 stream cipher, with which Word 97 documents are encrypted. It
// deciphers as it enciphers: the data is XORed with the key stream.
#pragma once

#include <nettle/arcfour.h>

#include <cstddef>
#include <cstdint>

class rc4 {
 public:
  // A cipher at the start of the key stream of the len bytes of key
  // (1 to 256 bytes).
  rc4(const unsigned char *key, size_t len);

  // XORs the len bytes at data with the next len bytes of the key stream.
  void apply(unsigned char *data, size_t len);

 private:
  arcfour_ctx ctx_;
};
