#include "input/decryption/xor_obfuscation.h"

namespace {

const uint16_t initial_code[15] = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E,
                                   0x1872, 0xE139, 0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};

const uint16_t key_matrix[15][7] = {
    {0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09},
    {0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF},
    {0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0},
    {0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40},
    {0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5},
    {0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A},
    {0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9},
    {0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0},
    {0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC},
    {0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10},
    {0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168},
    {0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C},
    {0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD},
    {0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC},
    {0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4},
};

// What follows the password bytes in the 16 bytes of the array.
const uint8_t pad[15] = {0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80,
                         0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00};

}  // namespace

std::vector<uint8_t> xor_password_bytes(const std::u16string &password) {
  std::vector<uint8_t> bytes;
  for (char16_t unit : password) {
    // Units after the 15th are ignored.
    if (bytes.size() == 15) break;
    uint8_t low = static_cast<uint8_t>(unit & 0xFF);
    bytes.push_back(low != 0 ? low : static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

uint16_t xor_verifier(const std::vector<uint8_t> &bytes) {
  uint16_t v = 0;
  auto mix = [&v](uint8_t byte) {
    // v is rotated left one bit within 15 bits and XORed with the byte, taking bytes from last to
    // first and then the count. For {0x41}: 0x41, then 0x82 ^ 1 = 0x83, and 0x83 ^ 0xCE4B =
    // 0xCEC8.
    v = static_cast<uint16_t>((((v << 1) & 0x7FFF) | ((v >> 14) & 1)) ^ byte);
  };
  for (size_t i = bytes.size(); i > 0; --i) mix(bytes[i - 1]);
  mix(static_cast<uint8_t>(bytes.size()));
  return static_cast<uint16_t>(v ^ 0xCE4B);
}

uint16_t xor_key(const std::vector<uint8_t> &bytes) {
  const size_t length = bytes.size();
  // This requires 1 to 15 bytes, since length - 1 indexes initial_code; the caller tests for empty
  // before calling.
  uint16_t key = initial_code[length - 1];
  for (size_t i = 0; i < length; ++i) {
    // Rows are aligned to the table's end: 3 bytes use rows 12, 13 and 14. Only bits 0 to 6 select
    // a column, so a byte's top bit has no effect.
    const uint16_t *row = key_matrix[15 - length + i];
    for (int bit = 0; bit < 7; ++bit)
      if (bytes[i] & (1 << bit)) key ^= row[bit];
  }
  return key;
}

std::array<uint8_t, 16> xor_array(const std::vector<uint8_t> &bytes, uint16_t key) {
  std::array<uint8_t, 16> array;
  for (size_t i = 0; i < 16; ++i) {
    // Positions past the password take pad from its start; with 15 password bytes only pad[0] is
    // used.
    uint8_t b = i < bytes.size() ? bytes[i] : pad[i - bytes.size()];
    // Even positions take the key's low byte and odd ones its high byte. The rotate right then
    // turns 0x03 into 0x81.
    b ^= static_cast<uint8_t>(i % 2 == 0 ? key & 0xFF : key >> 8);
    array[i] = static_cast<uint8_t>((b >> 1) | (b << 7));
  }
  return array;
}

void xor_cipher::decipher(uint64_t pos, unsigned char *data, size_t len) const {
  // The array turned to start at pos, so that each run of 16 bytes uses it
  // from its first byte on (a loop the compiler makes into vector code).
  uint8_t turned[16];
  // With at a multiple of 16, position pos + at + k has the same remainder as pos + k: with pos 5,
  // turned[0] is array_[5].
  for (size_t k = 0; k < 16; ++k) turned[k] = array_[(pos + k) % 16];
  auto reveal = [&turned](unsigned char *p, size_t k) {
    const uint8_t c = p[k], x = turned[k];
    p[k] = c == 0 || c == x ? c : static_cast<uint8_t>(c ^ x);
  };
  size_t at = 0;
  // Whole runs of 16 have a fixed length, which the compiler needs.
  for (; len - at >= 16; at += 16)
    for (size_t k = 0; k < 16; ++k) reveal(data + at, k);
  // The remaining len % 16 bytes; there are none when len is 0 or a multiple of 16.
  for (size_t k = 0; at + k < len; ++k) reveal(data + at, k);
}
