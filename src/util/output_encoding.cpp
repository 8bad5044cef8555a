/*
 * Keeps each thread's output encoding, character set and unwritable count in thread_local
 * variables; an encoding_scope saves all three when made and restores them when destroyed, so
 * scopes nest.
 */
#include "util/output_encoding.h"

namespace {

const byte_charset builtin_charset;

// The calling thread's choice; encoding_scope saves and restores it.
thread_local output_encoding chosen = ENCODING_8BIT;
thread_local const byte_charset *chosen_charset = &builtin_charset;
thread_local long unwritable = 0;

}  // namespace

encoding_scope::encoding_scope(output_encoding encoding, const byte_charset *charset)
    : encoding_(chosen), charset_(chosen_charset), unwritable_(unwritable) {
  chosen = encoding;
  // Null selects the built-in set, so chosen_charset is never null.
  chosen_charset = charset != nullptr ? charset : &builtin_charset;
  unwritable = 0;
}

encoding_scope::~encoding_scope() {
  chosen = encoding_;
  chosen_charset = charset_;
  unwritable = unwritable_;
}

output_encoding current_output_encoding() { return chosen; }

const byte_charset &current_charset() { return *chosen_charset; }

void count_unwritable() { ++unwritable; }

long take_unwritable() {
  long count = unwritable;
  unwritable = 0;
  return count;
}
