// The primitives of decryption against their published test vectors, the
// XOR obfuscation's key against the example of the file-format
// documentation, and the EncryptionHeader reader against damage. Whole
// documents are encrypted and decrypted by the end-to-end tests
// (run_encrypted.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "input/decryption/md5.h"
#include "input/decryption/rc4.h"
#include "input/decryption/rc4_encryption.h"
#include "input/decryption/sha1.h"
#include "input/decryption/xor_obfuscation.h"

namespace {

template <size_t N>
std::string hex(const std::array<uint8_t, N> &bytes) {
  std::string out;
  char two[3];
  for (uint8_t b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out;
}

std::string hex(const std::string &bytes) {
  std::string out;
  char two[3];
  for (unsigned char b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out;
}

const unsigned char *bytes_of(const std::string &s) {
  return reinterpret_cast<const unsigned char *>(s.data());
}

// RFC 1321, appendix A.5.
TEST(DecryptionTest, Md5TestSuite) {
  const std::pair<std::string, const char *> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
       "0",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto &c : cases) EXPECT_EQ(c.second, hex(md5(bytes_of(c.first), c.first.size())));
}

// FIPS 180-1, appendix A and B, and the empty message; 55 and 56 bytes lie
// on either side of the padding that needs a second block.
TEST(DecryptionTest, Sha1TestVectors) {
  const std::pair<std::string, const char *> cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
      {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
      {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.second, hex(sha1(bytes_of(c.first), c.first.size()))) << c.first.size();
}

// The key stream of RFC 6229 (40-bit key 0x0102030405, offsets 0 and 16)
// and the classic three vectors; applied in pieces it goes on where it
// stopped.
TEST(DecryptionTest, Rc4TestVectors) {
  const unsigned char key[5] = {1, 2, 3, 4, 5};
  std::string stream(32, '\0');
  rc4 cipher(key, sizeof key);
  cipher.apply(reinterpret_cast<unsigned char *>(stream.data()), 5);
  cipher.apply(reinterpret_cast<unsigned char *>(stream.data()) + 5, 27);
  EXPECT_EQ("b2396305f03dc027ccc3524a0a1118a8"
            "6982944f18fc82d589c403a47a0d0919",
            hex(stream));
  const std::pair<std::string, std::string> plain[] = {
      {"Key", "Plaintext"}, {"Wiki", "pedia"}, {"Secret", "Attack at dawn"}};
  const char *expected[] = {"bbf316e8d940af0ad3", "1021bf0420", "45a01f645fc35b383552544b9bf5"};
  for (int i = 0; i < 3; ++i) {
    std::string data = plain[i].second;
    rc4(bytes_of(plain[i].first), plain[i].first.size())
        .apply(reinterpret_cast<unsigned char *>(data.data()), data.size());
    EXPECT_EQ(expected[i], hex(data));
  }
}

// The documentation's example: the password "Example" has lKey 0x64CEED7E
// (key high, verifier low). A unit whose low byte is 0 gives its high byte;
// only 15 bytes count.
TEST(DecryptionTest, XorKeyAndVerifierOfTheExample) {
  std::vector<uint8_t> bytes = xor_password_bytes(u"Example");
  EXPECT_EQ(0xED7E, xor_verifier(bytes));
  EXPECT_EQ(0x64CE, xor_key(bytes));
  EXPECT_EQ(std::vector<uint8_t>({0x41, 0x04}), xor_password_bytes(u"A\u0400"));
  EXPECT_EQ(15u, xor_password_bytes(u"0123456789abcdefgh").size());
}

// Zero bytes and bytes equal to their key byte stay; the others flip, so
// deciphering twice gives the stream back. The key byte follows the
// position in the stream, wherever a read starts.
TEST(DecryptionTest, XorObfuscationIsItsOwnInverse) {
  std::array<uint8_t, 16> array = xor_array(xor_password_bytes(u"Example"), 0x64CE);
  const xor_cipher cipher(array);
  std::vector<unsigned char> stream(100);
  for (size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<unsigned char>(i * 37);
  stream[70] = array[70 % 16];
  stream[80] = 0;
  const std::vector<unsigned char> original = stream;
  cipher.decipher(68, stream.data() + 68, 20);
  cipher.decipher(88, stream.data() + 88, 12);
  EXPECT_TRUE(std::equal(stream.begin(), stream.begin() + 68, original.begin()));
  EXPECT_EQ(original[70], stream[70]);
  EXPECT_EQ(0, stream[80]);
  EXPECT_NE(original[69], stream[69]);
  cipher.decipher(0, stream.data(), stream.size());
  cipher.decipher(0, stream.data(), 68);
  EXPECT_EQ(original, stream);
}

// RC4 blocks: read in pieces that start anywhere, a stream deciphers as it
// does read whole, each 512-byte block with a key stream of its own.
TEST(DecryptionTest, Rc4BlocksReadInPiecesAsWhole) {
  const rc4_block_keys keys;  // MD5 keys from a base of zeros
  std::vector<unsigned char> whole(1500, 0xAB);
  keys.decipher(0, whole.data(), whole.size());
  std::vector<unsigned char> pieces(1500, 0xAB);
  const size_t bounds[] = {0, 1, 511, 512, 513, 1100, 1500};
  for (size_t k = 0; k + 1 < std::size(bounds); ++k)
    keys.decipher(bounds[k], pieces.data() + bounds[k], bounds[k + 1] - bounds[k]);
  EXPECT_EQ(whole, pieces);
  size_t length;
  std::array<uint8_t, 16> block1 = keys.key(1, &length);
  std::vector<unsigned char> second(whole.begin() + 512, whole.begin() + 1024);
  rc4(block1.data(), length).apply(second.data(), second.size());
  EXPECT_EQ(std::vector<unsigned char>(512, 0xAB), second);
}

// A CryptoAPI header as Word writes it, with a verifier the password does
// not open.
std::vector<unsigned char> cryptoapi_header() {
  std::vector<unsigned char> h(198, 0);
  auto put = [&h](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) h[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  put(0, 0x00020004);  // version 4.2
  put(4, 0x0C);
  put(8, 126);
  put(12, 0x0C);
  put(20, 0x6801);
  put(24, 0x8004);
  put(28, 128);
  put(32, 1);
  put(138, 16);
  put(174, 20);
  for (size_t i = 142; i < 174; ++i) h[i] = static_cast<unsigned char>(i);
  return h;
}

// Every cut and every changed byte of a header reads within its bytes (the
// sanitizers watch) and never opens with a password that is not its own.
TEST(DecryptionTest, DamagedHeadersNeverOpen) {
  std::vector<unsigned char> headers[2] = {cryptoapi_header(), std::vector<unsigned char>(52, 7)};
  headers[1][0] = 1;
  headers[1][1] = 0;
  headers[1][2] = 1;
  headers[1][3] = 0;  // version 1.1
  for (const std::vector<unsigned char> &header : headers) {
    rc4_block_keys keys;
    EXPECT_EQ(RC4_PASSWORD_WRONG, rc4_block_keys::read(header, u"password", &keys));
    for (size_t cut = 0; cut < header.size(); ++cut)
      EXPECT_EQ(RC4_DAMAGED, rc4_block_keys::read({header.data(), cut}, u"password", &keys)) << cut;
    for (size_t at = 0; at < header.size(); ++at) {
      for (unsigned char value : {0x00, 0x20, 0x7F, 0xFF}) {
        std::vector<unsigned char> changed = header;
        changed[at] = value;
        EXPECT_NE(RC4_PASSWORD_RIGHT, rc4_block_keys::read(changed, u"password", &keys)) << at;
      }
    }
  }
}

}  // namespace
