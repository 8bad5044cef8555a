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

using bytes_ptr = std::shared_ptr<std::vector<unsigned char>>;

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

// The whole of stream in memory; null when it cannot be read whole.
bytes_ptr read_stream(const compound_stream &stream) {
  auto bytes = std::make_shared<std::vector<unsigned char>>(stream.size());
  if (stream.read(0, bytes->data(), bytes->size()) != bytes->size()) return nullptr;
  return bytes;
}

// The streams that are enciphered, read whole.
struct word_streams {
  const char *table_name = nullptr;
  bytes_ptr main, table, data;  // data is null when there is no Data stream
};

// Reads the streams of file; false when the main or table stream is
// missing or cannot be read whole.
bool read_streams(compound_file *file, uint16_t flags, word_streams *s) {
  s->table_name = (flags & f_which_table) ? "1Table" : "0Table";
  compound_stream main, table, data;
  if (!file->open_stream("WordDocument", &main) || !file->open_stream(s->table_name, &table))
    return false;
  s->main = read_stream(main);
  s->table = read_stream(table);
  if (file->open_stream("Data", &data)) {
    s->data = read_stream(data);
    if (s->data == nullptr) return false;
  }
  return s->main != nullptr && s->table != nullptr;
}

// Deciphers the RC4-encrypted streams with lKey bytes of header at the
// start of the table stream.
unlock_status decipher_rc4(word_streams *s, uint32_t lkey, const std::u16string &password) {
  if (lkey > s->table->size()) return UNLOCK_DAMAGED;
  rc4_block_keys keys;
  switch (rc4_block_keys::read({s->table->data(), lkey}, password, &keys)) {
    case RC4_PASSWORD_RIGHT: break;
    case RC4_PASSWORD_WRONG: return UNLOCK_WRONG_PASSWORD;
    case RC4_UNSUPPORTED: return UNLOCK_UNSUPPORTED;
    case RC4_DAMAGED: return UNLOCK_DAMAGED;
  }
  // The clear bytes count in the block numbering: decipher from byte 0,
  // then put them back.
  const std::vector<unsigned char> fib_base(s->main->begin(), s->main->begin() + clear_prefix);
  const std::vector<unsigned char> header(s->table->begin(), s->table->begin() + lkey);
  keys.decipher(*s->main);
  keys.decipher(*s->table);
  if (s->data) keys.decipher(*s->data);
  std::copy(fib_base.begin(), fib_base.end(), s->main->begin());
  std::copy(header.begin(), header.end(), s->table->begin());
  return UNLOCK_DECRYPTED;
}

// Deciphers the XOR-obfuscated streams whose verifier and key lKey holds.
unlock_status decipher_xor(word_streams *s, uint32_t lkey, const std::u16string &password) {
  const std::vector<uint8_t> bytes = xor_password_bytes(password);
  const uint16_t key = static_cast<uint16_t>(lkey >> 16);
  if (bytes.empty() || xor_verifier(bytes) != (lkey & 0xFFFF) || xor_key(bytes) != key)
    return UNLOCK_WRONG_PASSWORD;
  const std::array<uint8_t, 16> array = xor_array(bytes, key);
  xor_decipher(array, *s->main, clear_prefix);
  xor_decipher(array, *s->table, 0);
  if (s->data) xor_decipher(array, *s->data, 0);
  return UNLOCK_DECRYPTED;
}

}  // namespace

unlock_status unlock_word_document(compound_file *file, const std::optional<std::string> &password) {
  compound_stream main;
  unsigned char base[clear_prefix];
  if (!file->open_stream("WordDocument", &main) || main.read(0, base, sizeof base) != sizeof base)
    return UNLOCK_PLAIN;  // no Word document: its reader says so
  const uint16_t flags = get_u16(base + flags_at);
  if ((flags & f_encrypted) == 0) return UNLOCK_PLAIN;
  if (!password) return UNLOCK_NO_PASSWORD;
  if (get_u16(base + 2) < first_word97_nfib) return UNLOCK_UNSUPPORTED;
  word_streams s;
  if (!read_streams(file, flags, &s)) return UNLOCK_DAMAGED;
  const uint32_t lkey = get_u32(base + key_at);
  const std::u16string units = password_units(*password);
  unlock_status status = (flags & f_obfuscated) ? decipher_xor(&s, lkey, units)
                                                : decipher_rc4(&s, lkey, units);
  if (status != UNLOCK_DECRYPTED) return status;
  // Read as the same document saved without a password.
  const uint16_t clear_flags = flags & ~(f_encrypted | f_obfuscated);
  (*s.main)[flags_at] = static_cast<unsigned char>(clear_flags & 0xFF);
  (*s.main)[flags_at + 1] = static_cast<unsigned char>(clear_flags >> 8);
  std::fill(s.main->begin() + key_at, s.main->begin() + key_at + 4, 0);
  file->replace_stream("WordDocument", compound_stream(s.main));
  file->replace_stream(s.table_name, compound_stream(s.table));
  if (s.data) file->replace_stream("Data", compound_stream(s.data));
  return UNLOCK_DECRYPTED;
}
