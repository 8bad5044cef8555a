/*
 * MD5 of one buffer, using nettle's init, update and digest calls.
 */
#include "input/decryption/md5.h"

#include <nettle/md5.h>

md5_sum md5(const unsigned char *data, size_t len) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, len, data);
  md5_sum digest;
  md5_digest(&ctx, digest.size(), digest.data());
  return digest;
}
