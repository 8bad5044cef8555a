#include "input/decryption/rc4.h"

#include <algorithm>

rc4::rc4(const unsigned char *key, size_t len) { arcfour_set_key(&ctx_, len, key); }

void rc4::apply(unsigned char *data, size_t len) { arcfour_crypt(&ctx_, len, data, data); }

void rc4::skip(size_t len) {
  unsigned char scratch[512] = {};
  while (len > 0) {
    size_t step = std::min(len, sizeof scratch);
    arcfour_crypt(&ctx_, step, scratch, scratch);
    len -= step;
  }
}
