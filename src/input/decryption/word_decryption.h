// Decryption of password-protected Word 97 documents, as a layer under the
// streams: the compound file delivers the main, table and Data streams
// through a view that deciphers what is read, so that reading the document
// is the same as reading it saved without a password.
#pragma once

#include <optional>
#include <string>

#include "input/container/compound_file.h"

enum unlock_status {
  UNLOCK_PLAIN,           // not encrypted (or no Word document): nothing changed
  UNLOCK_DECRYPTED,       // the streams are now delivered deciphered
  UNLOCK_NO_PASSWORD,     // encrypted, and no password was given
  UNLOCK_WRONG_PASSWORD,  // the password does not open it
  UNLOCK_UNSUPPORTED,     // an encryption not read here (Word 6/95's, AES, another version)
  UNLOCK_DAMAGED,         // the encryption header does not fit its stream or itself
};

// Deciphers the Word document in file (whose load() succeeded) when its FIB
// says it is encrypted, with password (UTF-8, a byte outside a valid
// sequence read as Windows-1252; nullopt: none given). Three schemes are
// read: RC4 with MD5 keys, CryptoAPI RC4 with SHA-1 keys, and XOR
// obfuscation. The deciphered main stream has the FIB's encryption flags
// and key cleared, as the same document saved without a password has them.
// On any status but UNLOCK_DECRYPTED the file is left as it was.
unlock_status unlock_word_document(compound_file *file, const std::optional<std::string> &password);
