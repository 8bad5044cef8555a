/*
 * Character classes and boundary scanners for the equation converters: where an argument ends,
 * whether a digit opens a number word, and how far a text run reaches. The writers append to the
 * result and return the position after what they consumed, so a converter advances its cursor by
 * their return values. Argument scanning stops only at the instruction's NUL; the other scanners
 * stop at the range end.
 */
#include "format/eqn_scan.h"

#include <string>

#include "util/translate.h"
#include "util/utf8.h"

bool eqn_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool eqn_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool eqn_digit(char c) { return c >= '0' && c <= '9'; }

const char *arg_end(const char *p) {
  int depth = 0;
  bool escaped = false;
  for (; *p != '\0'; ++p) {
    // escaped is never reset, so after a backslash every later character is skipped and only the
    // NUL ends the scan.
    if (*p == '\\') {
      escaped = true;
    } else if (escaped) {
      continue;
    } else if (*p == '(') {
      ++depth;
    } else if (*p == ')') {
      // For "a(b,c),d" the comma inside the parentheses is at depth 1 and ignored, ")" returns to
      // depth 0, and the second comma ends the argument.
      if (--depth < 0) break;
    } else if (*p == ',' && depth == 0) {
      break;
    }
  }
  return p;
}

namespace {

// The end of the digits, decimal part and white space of a number at p.
const char *skip_number(const char *p, const char *end) {
  while (p < end && eqn_digit(*p)) ++p;
  if (p < end && *p == '.') {
    ++p;
    while (p < end && eqn_digit(*p)) ++p;
  }
  while (p < end && eqn_space(*p)) ++p;
  return p;
}

bool run_char(char c) { return eqn_letter(c) || eqn_space(c) || c == '^' || c == '_'; }

}  // namespace

bool starts_number_word(const char *p, const char *end) {
  const char *q = skip_number(p, end);
  // For "2 cm" skip_number passes "2 " and stops at the letter c, giving a number word; "2+x"
  // stops at "+" and does not.
  return q < end && eqn_letter(*q);
}

const char *write_text_run(std::string *result, const char *p, const char *end, bool number_word,
                           const char *caret) {
  result->append("\\text{");
  if (number_word) {
    const char *q = skip_number(p, end);
    result->append(p, q - p);
    p = q;
  }
  // Spaces are only recorded, and written before the next word character, so spaces at the end of
  // the run never reach the output.
  bool pending_space = false;
  for (; p < end && run_char(*p); ++p) {
    if (eqn_space(*p)) {
      pending_space = true;
      continue;
    }
    if (pending_space) result->push_back(' ');
    pending_space = false;
    if (*p == '^') {
      result->append(caret);
    } else {
      if (*p == '_') result->push_back('\\');
      result->push_back(*p);
    }
  }
  result->append("} ");
  return p;
}

const char *write_other_char(std::string *result, const char *p, const char *end) {
  char32_t c;
  int length = decode_utf8(reinterpret_cast<const unsigned char *>(p),
                           reinterpret_cast<const unsigned char *>(end), &c);
  translate_into(result, p, length, plain_char_map);
  return p + length;
}
