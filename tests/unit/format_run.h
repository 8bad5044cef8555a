// Runs a list of tokens through one output format's handlers and returns
// what they wrote, for the back-end tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "format/output_format.h"
#include "util/output_encoding.h"

// The UTF-8 of c.
inline std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Chooses an output encoding (and for 8-bit output a character set, null:
// Windows-1252) for the life of the object.
using scoped_encoding = encoding_scope;

// One token: type, role and text. A TOK_TABLE token's text holds its row
// and column counts as two digits; cols is the cols field of any other
// token (for a field instruction: 1 when its result is the next run), note
// its note field.
struct tok {
  int type;
  int end;
  const char *text;
  int cols = 0;
  int note = 0;
};

// Converts the tokens with format, between its begin and finish; the
// standard error text goes to *err when given.
inline std::string run_format(const output_format &format, const std::vector<tok> &tokens,
                              std::string *err = nullptr) {
  char *buffer = nullptr;
  size_t size = 0;
  FILE *out = open_memstream(&buffer, &size);
  void *state = format.begin();
  testing::internal::CaptureStderr();
  for (const tok &k : tokens) {
    token *t = k.type == TOK_TABLE ? new_table_token(k.end, k.text[0] - '0', k.text[1] - '0')
                                   : new_token(k.type, k.end, k.text);
    if (k.type != TOK_TABLE) t->cols = k.cols;
    t->note = k.note;
    const handler_pair &pair = format.handlers[t->type];
    (t->end ? pair.on_end : pair.on_start)(t, &format, out, state);
    release_token(t);
  }
  format.finish(state);
  std::string messages = testing::internal::GetCapturedStderr();
  if (err != nullptr) *err = messages;
  std::fclose(out);
  std::string result(buffer, size);
  std::free(buffer);
  return result;
}
