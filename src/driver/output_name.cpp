/*
 * Derives output names by dropping a ".doc" suffix and appending an extension, and decides whether
 * an operand is an output; joined_name does all the allocation.
 */
#include "driver/output_name.h"

#include <cstdlib>
#include <cstring>

#include "util/compare.h"

int has_doc_suffix(const char *name) {
  std::size_t n = std::strlen(name);
  return n > 4 && cmp_nocase(name + n - 4, ".doc") == 0;
}

int next_is_output(char *const *operands, int count, int i) {
  return i + 1 < count && !has_doc_suffix(operands[i + 1]);
}

char *joined_name(const char *stem, std::size_t stem_length, const char *suffix) {
  std::size_t tail = std::strlen(suffix);
  char *name = static_cast<char *>(std::malloc(stem_length + tail + 1));
  if (name == nullptr) return nullptr;
  std::memcpy(name, stem, stem_length);
  // Copying tail + 1 bytes takes the suffix's NUL along, so the result is terminated.
  std::memcpy(name + stem_length, suffix, tail + 1);
  return name;
}

char *derive_output_name(const char *input, const char *extension) {
  std::size_t stem = std::strlen(input);
  // "Report.DOC" has 10 characters; dropping 4 keeps "Report" as the stem.
  if (has_doc_suffix(input)) stem -= 4;
  return joined_name(input, stem, extension);
}
