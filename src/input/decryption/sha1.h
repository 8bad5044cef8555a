// The SHA-1 message digest (FIPS 180-1), which the CryptoAPI RC4 encryption
// of Word 97 documents derives its keys with, computed by nettle. Not for
// anything that needs a secure hash.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using sha1_sum = std::array<uint8_t, 20>;

// The digest of the len bytes at data.
sha1_sum sha1(const unsigned char *data, size_t len);
