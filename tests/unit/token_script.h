// Test helpers for the token pipeline: run it over a document written as a
// compact script and render token streams compactly.
//
// Script: the document's bytes, with "{" and "}" standing for the field
// begin and end characters (19, 21), "|" for the paragraph mark (13), "#"
// for the page break (12) and "~" for the cell mark (7; "~~" ends a row).
//
// Rendering: P[text] /P, C[text] /C, L[kind] /L[kind], I[label] /I, B[8],
// T[rows,cols] /T, R /R, E[text] /E, D[text] /D, G[title]; tokens joined by spaces,
// control bytes and bytes of 128 and above written as \xHH.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

#include "tokens/token.h"
#include "tokens/token_reader.h"

namespace token_script {

inline std::string document_bytes(std::string_view script) {
  std::string bytes(script);
  for (char &c : bytes) {
    switch (c) {
      case '{': c = 19; break;
      case '}': c = 21; break;
      case '|': c = 13; break;
      case '#': c = 12; break;
      case '~': c = 7; break;
    }
  }
  return bytes;
}

// A token pipeline reading the document of a script.
struct pipeline {
  explicit pipeline(std::string_view script) : in(document_bytes(script)), reader(in) {}
  std::istringstream in;
  token_reader reader;
};

inline std::string bracketed(const char *text) {
  std::string out = "[";
  for (const char *p = text; p != nullptr && *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 0x80 || c < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "]";
}

inline std::string render(const token *t) {
  static const char *const names[] = {"D", "P", "T", "E", "R", "C", "L", "I", "B", "G"};
  std::string out = t->end ? "/" : "";
  out += names[t->type];
  if (t->type == TOK_TABLE) {
    return out + "[" + std::to_string(t->rows) + "," + std::to_string(t->cols) + "]";
  }
  bool shows_text = t->end ? t->type == TOK_LIST || t->text != nullptr : t->type != TOK_ROW;
  return shows_text ? out + bracketed(t->text) : out;
}

// Renders every token that next delivers until it gives none, releasing them.
template <typename Next>
std::string drain(Next next) {
  std::string out;
  while (token *t = next()) {
    if (!out.empty()) out += ' ';
    out += render(t);
    release_token(t);
  }
  return out;
}

}  // namespace token_script
