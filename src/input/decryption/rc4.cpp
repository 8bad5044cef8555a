#include "input/decryption/rc4.h"

#include <utility>

rc4::rc4(const unsigned char *key, size_t len) {
  for (int k = 0; k < 256; ++k) s_[k] = static_cast<uint8_t>(k);
  uint8_t j = 0;
  for (int k = 0; k < 256; ++k) {
    j = static_cast<uint8_t>(j + s_[k] + key[k % len]);
    std::swap(s_[k], s_[j]);
  }
}

void rc4::apply(unsigned char *data, size_t len) {
  uint8_t i = i_, j = j_;
  for (size_t k = 0; k < len; ++k) {
    i = static_cast<uint8_t>(i + 1);
    j = static_cast<uint8_t>(j + s_[i]);
    std::swap(s_[i], s_[j]);
    data[k] ^= s_[static_cast<uint8_t>(s_[i] + s_[j])];
  }
  i_ = i;
  j_ = j;
}
