/*
 * A thin wrapper over nettle's arcfour that deciphers in place as it enciphers.
 */
#include "input/decryption/rc4.h"

rc4::rc4(const unsigned char *key, size_t len) { arcfour_set_key(&ctx_, len, key); }

void rc4::apply(unsigned char *data, size_t len) { arcfour_crypt(&ctx_, len, data, data); }
