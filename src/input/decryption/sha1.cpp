#include "input/decryption/sha1.h"

#include <nettle/sha1.h>

sha1_sum sha1(const unsigned char *data, size_t len) {
  sha1_ctx ctx;
  sha1_init(&ctx);
  sha1_update(&ctx, len, data);
  sha1_sum digest;
  sha1_digest(&ctx, digest.size(), digest.data());
  return digest;
}
