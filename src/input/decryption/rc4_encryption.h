// The two RC4 encryptions of Word 97 documents: "binary" RC4 (version 1.1,
// keys from MD5) and CryptoAPI RC4 (versions 2.2, 3.2 and 4.2, keys from
// SHA-1). Their EncryptionHeader, stored in clear at the start of the table
// stream, holds the salt and a verifier that tells a right password; every
// stream is then enciphered from its byte 0 in blocks of 512 bytes, each
// block with a key of its own and a fresh key stream.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "input/container/stream_cipher.h"

// What reading the header and checking the password came to.
enum rc4_header_status {
  RC4_PASSWORD_RIGHT,
  RC4_PASSWORD_WRONG,
  RC4_UNSUPPORTED,  // another version or algorithm (AES, say)
  RC4_DAMAGED,      // sizes that do not fit the header or are out of range
};

// The keys of one document's blocks, which decipher its streams.
class rc4_block_keys : public stream_cipher {
 public:
  // Reads the EncryptionHeader header (the lKey bytes at the start of the
  // table stream) and checks password (UTF-16 code units) against its
  // verifier; *keys is set when the status is RC4_PASSWORD_RIGHT.
  static rc4_header_status read(std::span<const unsigned char> header,
                                const std::u16string &password, rc4_block_keys *keys);

  // Deciphers the len bytes at data, which a stream holds from pos on:
  // each 512-byte block of the stream with its own key stream.
  void decipher(uint64_t pos, unsigned char *data, size_t len) const override;

  // The RC4 key of block number block; its length (5 to 16 bytes) in *length.
  std::array<uint8_t, 16> key(uint32_t block, size_t *length) const;

 private:
  static constexpr size_t block_size = 512;

  // The key stream of block number block. Reads come in many small pieces,
  // several to a block, and go back and forth between a few places (the
  // text, the pages that describe it): the key streams of the blocks used
  // last are kept, so that each is made once.
  const uint8_t *key_stream(uint32_t block) const;

  struct kept_stream {
    uint32_t block = 0;
    bool made = false;
    std::array<uint8_t, block_size> bytes;
  };
  static constexpr size_t kept_streams = 8;
  mutable std::array<kept_stream, kept_streams> kept_{};
  mutable size_t next_kept_ = 0;  // the one to make next: they take turns

  bool cryptoapi_ = false;            // SHA-1 keys, else MD5 keys
  std::array<uint8_t, 20> base_{};    // MD5: the 5 bytes the block keys start from;
                                      // SHA-1: the hash of salt and password
  size_t key_bytes_ = 16;             // SHA-1: key size in bytes (5 to 16)
};
