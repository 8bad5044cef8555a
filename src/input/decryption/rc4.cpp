#include "input/decryption/rc4.h"

#include <cstring>
#include <utility>

rc4::rc4(const unsigned char *key, size_t len) {
  // The key repeated over 256 bytes (doubled until it fills them) spares a
  // division at every step. The state is worked on in a local copy, which
  // nothing can alias: a store to it does not force other bytes to be read
  // again.
  uint8_t repeated[256];
  std::memcpy(repeated, key, len);
  for (size_t n = len; n < 256; n *= 2) std::memcpy(repeated + n, repeated, n < 256 - n ? n : 256 - n);
  uint8_t s[256];
  for (int k = 0; k < 256; ++k) s[k] = static_cast<uint8_t>(k);
  unsigned j = 0;
  for (int k = 0; k < 256; ++k) {
    const uint8_t sk = s[k];
    j = (j + sk + repeated[k]) & 0xFF;
    s[k] = s[j];
    s[j] = sk;
  }
  std::memcpy(s_, s, sizeof s);
}

void rc4::apply(unsigned char *data, size_t len) {
  uint8_t s[256];
  std::memcpy(s, s_, sizeof s);
  unsigned i = i_, j = j_;
  size_t k = 0;
  while (k < len) {
    // i counts up to 255 and wraps: each stretch up to the wrap is a loop
    // over i itself.
    const size_t stretch = 255 - i < len - k ? 255 - i : len - k;
    const size_t base = k - i - 1;  // wraps as size_t: base + i is the byte's index
    for (unsigned end = i + static_cast<unsigned>(stretch); i < end;) {
      ++i;
      const unsigned si = s[i];
      j = (j + si) & 0xFF;
      const unsigned sj = s[j];
      s[i] = static_cast<uint8_t>(sj);
      s[j] = static_cast<uint8_t>(si);
      data[base + i] ^= s[(si + sj) & 0xFF];
    }
    k += stretch;
    if (k < len && i == 255) {
      i = 0;
      const unsigned si = s[0];
      j = (j + si) & 0xFF;
      const unsigned sj = s[j];
      s[0] = static_cast<uint8_t>(sj);
      s[j] = static_cast<uint8_t>(si);
      data[k++] ^= s[(si + sj) & 0xFF];
    }
  }
  std::memcpy(s_, s, sizeof s);
  i_ = static_cast<uint8_t>(i);
  j_ = static_cast<uint8_t>(j);
}

void rc4::skip(size_t len) {
  uint8_t i = i_, j = j_;
  for (size_t k = 0; k < len; ++k) {
    i = static_cast<uint8_t>(i + 1);
    j = static_cast<uint8_t>(j + s_[i]);
    std::swap(s_[i], s_[j]);
  }
  i_ = i;
  j_ = j;
}
