// XOR obfuscation, the weakest protection of Word documents: the FIB's lKey
// holds a 16-bit password verifier (low half) and a 16-bit key (high half)
// derived from the password; every stream byte is XORed with one of 16
// bytes made from the password and the key, chosen by its offset in the
// stream. Zero bytes and bytes equal to their key byte are left as they
// are, so deciphering is the same operation as enciphering.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input/container/stream_cipher.h"

// The bytes of password (UTF-16 code units) that the obfuscation uses: of
// each unit its low byte, or its high byte when the low one is 0; at most
// 15.
std::vector<uint8_t> xor_password_bytes(const std::u16string &password);

// The password verifier and the key of the password bytes (1 to 15).
uint16_t xor_verifier(const std::vector<uint8_t> &bytes);
uint16_t xor_key(const std::vector<uint8_t> &bytes);

// The 16 bytes that stream bytes are XORed with, from the password bytes
// and the key.
std::array<uint8_t, 16> xor_array(const std::vector<uint8_t> &bytes, uint16_t key);

// Deciphers a stream obfuscated with the 16 bytes of an array.
class xor_cipher : public stream_cipher {
 public:
  explicit xor_cipher(const std::array<uint8_t, 16> &array) : array_(array) {}

  // Each byte at stream position p with array[p % 16].
  void decipher(uint64_t pos, unsigned char *data, size_t len) const override;

 private:
  std::array<uint8_t, 16> array_;
};
