// Output naming: which operand names an output, and the name derived from
// an input when none is given. Pure functions, no file is touched.
#pragma once

#include <cstddef>

// 1 when name is longer than 4 characters and ends in ".doc" in any case
// (so a name that is exactly ".doc" does not count).
int has_doc_suffix(const char *name);

// 1 when the operand after operands[i] (of count) names the output of
// operands[i]: there is one and it does not end in ".doc".
int next_is_output(char *const *operands, int count, int i);

// The first stem_length characters of stem followed by suffix, as a new
// string from the C allocator that the caller frees; none when memory runs
// out.
[[nodiscard]] char *joined_name(const char *stem, std::size_t stem_length, const char *suffix);

// The output name derived from input: a ".doc" suffix (any case) dropped,
// then extension appended. A new string from the C allocator that the
// caller frees; none when memory runs out.
[[nodiscard]] char *derive_output_name(const char *input, const char *extension);
