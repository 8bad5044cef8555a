// Test helpers for the token pipeline: build raw tokens from a compact
// script and render token streams compactly.
//
// Script: plain characters are paragraph text; "{...}" is a field (its
// start and end tokens); "#" a page break; "@" a table of one row with one
// cell "c"; "|" ends the paragraph. As the raw reader does, a run comes out
// before a field, break or table only when it is not empty, and the last
// run of a paragraph always comes out before its end token.
//
// Rendering: P[text] /P, C[text] /C, L[kind] /L[kind], I[label] /I, B[8],
// T[rows,cols] /T, R /R, E[text] /E, D[text] /D; tokens joined by spaces,
// bytes of 128 and above written as \xHH.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "tokens/token.h"
#include "tokens/token_reader.h"

namespace token_script {

inline void append_run(token_queue &q, std::string &run) {
  q.append(new_token_n(TOK_PARAGRAPH, 0, run.data(), static_cast<long>(run.size())));
  run.clear();
}

// Appends the raw tokens of script to q.
inline void feed(token_queue &q, std::string_view script) {
  std::string run;
  for (std::size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c != '{' && c != '#' && c != '@' && c != '|') {
      run += c;
      continue;
    }
    if (c == '|') {
      append_run(q, run);
      q.append(new_token(TOK_PARAGRAPH, 1, nullptr));
      continue;
    }
    if (!run.empty()) append_run(q, run);
    if (c == '{') {
      std::size_t close = script.find('}', i);
      std::string field(script.substr(i + 1, close - i - 1));
      q.append(new_token(TOK_CODE, 0, field.c_str()));
      q.append(new_token(TOK_CODE, 1, nullptr));
      i = close;
    } else if (c == '#') {
      q.append(new_token(TOK_BREAK, 0, "\x08"));
    } else {
      q.append(new_table_token(0, 1, 1));
      q.append(new_token(TOK_ROW, 0, nullptr));
      q.append(new_token(TOK_CELL, 0, "c"));
      q.append(new_token(TOK_CELL, 1, nullptr));
      q.append(new_token(TOK_ROW, 1, nullptr));
      q.append(new_table_token(1, 1, 1));
    }
  }
}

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
  static const char *const names[] = {"D", "P", "T", "E", "R", "C", "L", "I", "B", "?"};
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
