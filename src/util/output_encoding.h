// The character encoding of the output: a setting of each conversion, which
// the character tables, the word filler and table layout follow, and the
// count of the characters that 8-bit output could not write. A conversion
// chooses it for its own thread with an encoding_scope, so conversions on
// several threads at once each write in their own encoding.
#pragma once

#include <cstddef>

#include "util/byte_charset.h"

enum output_encoding {
  ENCODING_8BIT,  // one byte a character, in a byte_charset: the character
                  // tables' own bytes, else the set's byte, else "?"
  ENCODING_UTF8,  // UTF-8: characters as themselves
};

// Chooses the output encoding of the calling thread while it lives and, for
// 8-bit output, its character set, which the caller keeps alive as long
// (null: the built-in Windows-1252); the unwritable count starts at 0. The
// destructor brings back the encoding and count chosen before. A thread
// that has chosen none writes 8-bit Windows-1252.
class encoding_scope {
 public:
  explicit encoding_scope(output_encoding encoding, const byte_charset *charset = nullptr);
  ~encoding_scope();
  encoding_scope(const encoding_scope &) = delete;
  encoding_scope &operator=(const encoding_scope &) = delete;

 private:
  output_encoding encoding_;
  const byte_charset *charset_;
  long unwritable_;
};

// The output encoding chosen on the calling thread.
output_encoding current_output_encoding();

// The character set of 8-bit output. The built-in Windows-1252 writes the
// characters that the character tables spell for 8-bit output in that
// spelling even where it has a byte for them; a set loaded by name writes
// every character it has as itself.
const byte_charset &current_charset();

// Counts one character that 8-bit output wrote as "?".
void count_unwritable();

// The characters counted since the last call (or since the innermost scope
// began), which starts the count anew.
long take_unwritable();
