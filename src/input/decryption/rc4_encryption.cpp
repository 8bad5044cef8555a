/*
 * Checks a password against an RC4 EncryptionHeader and, when the password opens the document,
 * deciphers its streams in 512-byte blocks. read builds a candidate rc4_block_keys from the
 * header's base: 5 MD5 bytes, or a 20-byte SHA-1 of salt and password. It keeps the candidate only
 * when the block-0 key deciphers the verifier to a matching hash. key hashes the base with a block
 * number into that block's RC4 key. key_stream turns a key into 512 bytes of key stream and keeps
 * the last eight, which decipher XORs into the data.
 */
#include "input/decryption/rc4_encryption.h"

#include <cstring>
#include <vector>

#include "input/base/byte_order.h"
#include "input/decryption/md5.h"
#include "input/decryption/rc4.h"
#include "input/decryption/sha1.h"

namespace {

// In binary headers the fields from offset 0 are version (4), salt (16), verifier (16) and hash
// (16).
const size_t binary_header_size = 52;   // version, salt, verifier, verifier hash
const size_t cryptoapi_fixed_size = 12;  // version, flags, header size
const size_t cryptoapi_header_least = 32;  // the header's fields before the provider name
// These bytes follow the variable-size header: salt size (4), salt (16), verifier (16), hash size
// (4) and hash (20).
const size_t cryptoapi_verifier_size = 60;  // salt size, salt, verifier, hash size, hash
const uint32_t flag_aes = 0x20;
const uint32_t alg_rc4 = 0x6801;
const uint32_t alg_sha1 = 0x8004;

// The password's UTF-16LE bytes, without a terminator.
std::vector<unsigned char> utf16le(const std::u16string &password) {
  // Each unit gives its low byte and then its high byte, so "ab" becomes 61 00 62 00.
  std::vector<unsigned char> bytes;
  for (char16_t unit : password) {
    bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
    bytes.push_back(static_cast<unsigned char>(unit >> 8));
  }
  return bytes;
}

// True when RC4 with the block-0 key of keys over the verifier (16 bytes)
// and its hash (the rest of verifier) deciphers to a verifier whose hash
// (MD5 or SHA-1, as keys says) is that hash.
bool verifier_matches(const rc4_block_keys &keys, bool cryptoapi,
                      std::vector<unsigned char> verifier) {
  size_t length;
  // Only block 0's key is tried, over verifier and hash in one pass, so the hash is deciphered
  // with the key stream that follows the first 16 bytes.
  std::array<uint8_t, 16> key = keys.key(0, &length);
  rc4(key.data(), length).apply(verifier.data(), verifier.size());
  if (cryptoapi) {
    sha1_sum hash = sha1(verifier.data(), 16);
    // 36 is 16 verifier bytes plus a 20-byte SHA-1; the MD5 case below needs 16 + 16 = 32.
    return verifier.size() == 36 && std::memcmp(hash.data(), verifier.data() + 16, 20) == 0;
  }
  md5_sum hash = md5(verifier.data(), 16);
  return verifier.size() == 32 && std::memcmp(hash.data(), verifier.data() + 16, 16) == 0;
}

}  // namespace

std::array<uint8_t, 16> rc4_block_keys::key(uint32_t block, size_t *length) const {
  std::array<uint8_t, 16> key{};
  unsigned char input[24];
  // The input is the base followed by the block number in four little-endian bytes. MD5 hashes 9
  // bytes and SHA-1 hashes 24, which fills input exactly; block 3 appends 03 00 00 00.
  const size_t base = cryptoapi_ ? 20 : 5;
  std::memcpy(input, base_.data(), base);
  for (int i = 0; i < 4; ++i) input[base + i] = static_cast<unsigned char>(block >> (8 * i));
  if (!cryptoapi_) {
    md5_sum digest = md5(input, base + 4);
    std::memcpy(key.data(), digest.data(), 16);
    *length = 16;
    return key;
  }
  sha1_sum digest = sha1(input, base + 4);
  // Only key_bytes_ of the digest are kept; the rest of key stays zero from its initializer.
  std::memcpy(key.data(), digest.data(), key_bytes_);
  // A 40-bit key is padded with zeros to 16 bytes.
  *length = key_bytes_ == 5 ? 16 : key_bytes_;
  return key;
}

const uint8_t *rc4_block_keys::key_stream(uint32_t block) const {
  // The made flag keeps never-filled slots from matching block 0.
  for (const kept_stream &k : kept_)
    if (k.made && k.block == block) return k.bytes.data();
  // On a miss, slots are overwritten in turn, so a returned pointer stays valid until eight more
  // misses. decipher uses it before calling again. The cache changes even though the method is
  // const.
  kept_stream &k = kept_[next_kept_];
  next_kept_ = (next_kept_ + 1) % kept_streams;
  size_t length;
  std::array<uint8_t, 16> block_key = key(block, &length);
  // Enciphering zeros yields the bare key stream.
  k.bytes.fill(0);
  rc4(block_key.data(), length).apply(k.bytes.data(), block_size);
  k.block = block;
  k.made = true;
  return k.bytes.data();
}

void rc4_block_keys::decipher(uint64_t pos, unsigned char *data, size_t len) const {
  size_t done = 0;
  while (done < len) {
    const uint64_t at = pos + done;
    // Each pass covers the rest of one block. With pos 1000 and len 100, block 1 gives 24 bytes
    // from offset 488, then block 2 gives the other 76 from offset 0.
    const size_t within = static_cast<size_t>(at % block_size);
    const size_t size = len - done < block_size - within ? len - done : block_size - within;
    const uint8_t *stream = key_stream(static_cast<uint32_t>(at / block_size)) + within;
    unsigned char *p = data + done;
    for (size_t k = 0; k < size; ++k) p[k] ^= stream[k];
    done += size;
  }
}

rc4_header_status rc4_block_keys::read(std::span<const unsigned char> header,
                                       const std::u16string &password, rc4_block_keys *keys) {
  if (header.size() < 4) return RC4_DAMAGED;
  const uint16_t major = get_u16(header.data());
  const uint16_t minor = get_u16(header.data() + 2);
  const std::vector<unsigned char> password_bytes = utf16le(password);
  rc4_block_keys k;
  std::vector<unsigned char> verifier;
  if (major == 1 && minor == 1) {
    // H0 = MD5(password); the base is the first 5 bytes of
    // MD5((H0[0..4] + salt) sixteen times).
    if (header.size() < binary_header_size) return RC4_DAMAGED;
    md5_sum h0 = md5(password_bytes.data(), password_bytes.size());
    std::vector<unsigned char> repeated;
    // The hashed buffer is sixteen copies of 5 hash bytes plus the salt at header[4..20], 336
    // bytes in all.
    for (int i = 0; i < 16; ++i) {
      repeated.insert(repeated.end(), h0.begin(), h0.begin() + 5);
      repeated.insert(repeated.end(), header.begin() + 4, header.begin() + 20);
    }
    md5_sum t = md5(repeated.data(), repeated.size());
    std::memcpy(k.base_.data(), t.data(), 5);
    // The verifier is at 20..36 and its enciphered hash at 36..52.
    verifier.assign(header.begin() + 20, header.begin() + 52);
  } else if ((major == 2 || major == 3 || major == 4) && minor == 2) {
    if (header.size() < cryptoapi_fixed_size) return RC4_DAMAGED;
    const uint32_t header_size = get_u32(header.data() + 8);
    // header_size is compared with the bytes after the fixed 12 before the third subtraction, so
    // that subtraction cannot wrap. The 60 verifier bytes must also fit after the header.
    if (header_size < cryptoapi_header_least ||
        header_size > header.size() - cryptoapi_fixed_size ||
        header.size() - cryptoapi_fixed_size - header_size < cryptoapi_verifier_size)
      return RC4_DAMAGED;
    const unsigned char *h = header.data() + cryptoapi_fixed_size;
    // The header's flags come first, then the algorithm at 8, the hash at 12 and the key bits at
    // 16. A 0 algorithm or hash is taken as RC4 or SHA-1.
    const uint32_t flags = get_u32(h), alg = get_u32(h + 8), hash = get_u32(h + 12);
    uint32_t key_bits = get_u32(h + 16);
    if ((flags & flag_aes) || (alg != 0 && alg != alg_rc4) || (hash != 0 && hash != alg_sha1))
      return RC4_UNSUPPORTED;
    // 0 means 40 bits; only 40 to 128 in steps of 8 pass, so key_bytes_ is 5 to 16 and fits the
    // key array.
    if (key_bits == 0) key_bits = 40;
    if (key_bits < 40 || key_bits > 128 || key_bits % 8 != 0) return RC4_DAMAGED;
    const unsigned char *v = h + header_size;
    // The salt and hash sizes must equal the 16 and 20 bytes that the copies below assume.
    if (get_u32(v) != 16 || get_u32(v + 36) != 20) return RC4_DAMAGED;
    // H = SHA-1(salt + password).
    std::vector<unsigned char> salted(v + 4, v + 20);
    salted.insert(salted.end(), password_bytes.begin(), password_bytes.end());
    sha1_sum h_digest = sha1(salted.data(), salted.size());
    std::memcpy(k.base_.data(), h_digest.data(), 20);
    k.cryptoapi_ = true;
    k.key_bytes_ = key_bits / 8;
    verifier.assign(v + 20, v + 36);
    verifier.insert(verifier.end(), v + 40, v + 60);
  } else {
    return RC4_UNSUPPORTED;
  }
  // *keys changes only on a right password; k's cache is still empty, as verifier_matches calls
  // only key.
  if (!verifier_matches(k, k.cryptoapi_, std::move(verifier))) return RC4_PASSWORD_WRONG;
  *keys = k;
  return RC4_PASSWORD_RIGHT;
}
