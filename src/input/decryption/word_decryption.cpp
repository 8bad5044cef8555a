#include "input/decryption/word_decryption.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "input/base/byte_order.h"
#include "input/summary/property_set.h"
#include "input/decryption/rc4_encryption.h"
#include "input/base/utf16_append.h"
#include "input/decryption/xor_obfuscation.h"

namespace {

// The FIB's first 68 bytes (FibBase) are never enciphered.
const size_t clear_prefix = 68;
const size_t flags_at = 0x0A;
const size_t key_at = 0x0E;
const uint16_t f_encrypted = 0x0100;
const uint16_t f_which_table = 0x0200;
const uint16_t f_obfuscated = 0x8000;
const uint16_t first_word97_nfib = 193;

// The UTF-16 code units of password, read as UTF-8 (a byte that is not
// part of a valid sequence as Windows-1252).
std::u16string password_units(const std::string &password) {
  const std::string text = decode_code_page(
      {reinterpret_cast<const unsigned char *>(password.data()), password.size()}, 65001);
  std::u16string units;
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    append_utf16(c, &units);
    i += static_cast<size_t>(length);
  }
  return units;
}

// The streams that are enciphered, and what reads as clear at their
// starts.
struct word_streams {
  const char *table_name = nullptr;
  compound_stream main, table, data;
  bool has_data = false;
  std::vector<unsigned char> fib_base;  // the main stream's clear head
};

// Opens the streams of file; false when the main or table stream is
// missing.
bool open_streams(compound_file *file, uint16_t flags, word_streams *s) {
  s->table_name = (flags & f_which_table) ? "1Table" : "0Table";
  s->has_data = file->open_stream("Data", &s->data);
  return file->open_stream("WordDocument", &s->main) && file->open_stream(s->table_name, &s->table);
}

// The cipher of the RC4-encrypted streams, whose header is the first lKey
// bytes of the table stream; *header gets them.
unlock_status rc4_cipher(const word_streams &s, uint32_t lkey, const std::u16string &password,
                         std::shared_ptr<const stream_cipher> *cipher,
                         std::vector<unsigned char> *header) {
  if (lkey > s.table.size()) return UNLOCK_DAMAGED;
  header->resize(lkey);
  if (s.table.read(0, header->data(), lkey) != lkey) return UNLOCK_DAMAGED;
  auto keys = std::make_shared<rc4_block_keys>();
  switch (rc4_block_keys::read(*header, password, keys.get())) {
    case RC4_PASSWORD_RIGHT: break;
    case RC4_PASSWORD_WRONG: return UNLOCK_WRONG_PASSWORD;
    case RC4_UNSUPPORTED: return UNLOCK_UNSUPPORTED;
    case RC4_DAMAGED: return UNLOCK_DAMAGED;
  }
  *cipher = std::move(keys);
  return UNLOCK_DECRYPTED;
}

// The cipher of XOR-obfuscated streams whose verifier and key lKey holds.
unlock_status xor_cipher_of(uint32_t lkey, const std::u16string &password,
                            std::shared_ptr<const stream_cipher> *cipher) {
  const std::vector<uint8_t> bytes = xor_password_bytes(password);
  const uint16_t key = static_cast<uint16_t>(lkey >> 16);
  if (bytes.empty() || xor_verifier(bytes) != (lkey & 0xFFFF) || xor_key(bytes) != key)
    return UNLOCK_WRONG_PASSWORD;
  *cipher = std::make_shared<xor_cipher>(xor_array(bytes, key));
  return UNLOCK_DECRYPTED;
}

}  // namespace

unlock_status unlock_word_document(compound_file *file, const std::optional<std::string> &password) {
  word_streams s;
  s.fib_base.resize(clear_prefix);
  if (!file->open_stream("WordDocument", &s.main) ||
      s.main.read(0, s.fib_base.data(), clear_prefix) != clear_prefix)
    return UNLOCK_PLAIN;  // no Word document: its reader says so
  const uint16_t flags = get_u16(&s.fib_base[flags_at]);
  if ((flags & f_encrypted) == 0) return UNLOCK_PLAIN;
  if (!password) return UNLOCK_NO_PASSWORD;
  if (get_u16(&s.fib_base[2]) < first_word97_nfib) return UNLOCK_UNSUPPORTED;
  if (!open_streams(file, flags, &s)) return UNLOCK_DAMAGED;
  const uint32_t lkey = get_u32(&s.fib_base[key_at]);
  const std::u16string units = password_units(*password);
  // RC4 leaves the table stream's header in clear, XOR nothing of it.
  std::shared_ptr<const stream_cipher> cipher;
  std::vector<unsigned char> table_head;
  unlock_status status = (flags & f_obfuscated) ? xor_cipher_of(lkey, units, &cipher)
                                                : rc4_cipher(s, lkey, units, &cipher, &table_head);
  if (status != UNLOCK_DECRYPTED) return status;
  // The FIB reads as the same document saved without a password has it.
  const uint16_t clear_flags = flags & ~(f_encrypted | f_obfuscated);
  s.fib_base[flags_at] = static_cast<unsigned char>(clear_flags & 0xFF);
  s.fib_base[flags_at + 1] = static_cast<unsigned char>(clear_flags >> 8);
  std::fill(s.fib_base.begin() + key_at, s.fib_base.begin() + key_at + 4, 0);
  file->replace_stream("WordDocument", s.main.deciphered(cipher, std::move(s.fib_base)));
  file->replace_stream(s.table_name, s.table.deciphered(cipher, std::move(table_head)));
  if (s.has_data) file->replace_stream("Data", s.data.deciphered(cipher, {}));
  return UNLOCK_DECRYPTED;
}
