#include "input/decryption/rc4.h"

#include <utility>

rc4::rc4(const unsigned char *key, size_t len) {
  // The key repeated over 256 bytes spares a division at every step.
  uint8_t repeated[256];
  for (size_t k = 0, at = 0; k < 256; ++k, at = at + 1 == len ? 0 : at + 1) repeated[k] = key[at];
  for (int k = 0; k < 256; ++k) s_[k] = static_cast<uint8_t>(k);
  uint8_t j = 0;
  for (int k = 0; k < 256; ++k) {
    j = static_cast<uint8_t>(j + s_[k] + repeated[k]);
    std::swap(s_[k], s_[j]);
  }
}

void rc4::apply(unsigned char *data, size_t len) {
  uint8_t i = i_, j = j_;
  for (size_t k = 0; k < len; ++k) {
    i = static_cast<uint8_t>(i + 1);
    const uint8_t si = s_[i];
    j = static_cast<uint8_t>(j + si);
    const uint8_t sj = s_[j];
    s_[i] = sj;
    s_[j] = si;
    data[k] ^= s_[static_cast<uint8_t>(si + sj)];
  }
  i_ = i;
  j_ = j;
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
