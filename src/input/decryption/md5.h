// The MD5 message digest (RFC 1321), which the RC4 encryption of Word 97
// documents derives its keys with, computed by nettle. Not for anything that
// needs a secure hash.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using md5_sum = std::array<uint8_t, 16>;

// The digest of the len bytes at data.
md5_sum md5(const unsigned char *data, size_t len);
