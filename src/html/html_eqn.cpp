#include "html/html_eqn.h"

#include <cstdio>
#include <cstring>

#include "html/html_chars.h"
#include "format/cvt_eqn.h"
#include "format/eqn_scan.h"
#include "util/utf8.h"

namespace {

// Appends the conversion at nesting level `level`; html_cvt_eqn is level 1.
void convert(std::string *out, const char *start, const char *end, int multiline, int level);

// "<", "=" or ">": an alignment point of the row in a multi-line equation.
void add_relation(std::string *out, char c, int multiline) {
  if (multiline) out->append(" &amp; ");
  add_markup_escaped(out, &c, &c + 1);
  if (multiline) out->append(" &amp; ");
}

// A fraction «\F(a,b)» whose argument list starts at paren: writes
// " a / b " and returns the ")" or "," that closed the second argument.
// When the second argument runs to the end of the text, writes nothing and
// returns the text's NUL. None when the first argument is not closed (the
// caller then shows the command as it stands).
const char *fraction(std::string *out, const char *paren, int multiline, int level) {
  const char *first_end = arg_end(paren + 1);
  if (*first_end == '\0') return nullptr;
  const char *second_end = arg_end(first_end + 1);
  if (*second_end == '\0') return second_end;
  out->push_back(' ');
  convert(out, paren + 1, first_end, multiline, level + 1);
  out->append(" / ");
  convert(out, first_end + 1, second_end, multiline, level + 1);
  out->push_back(' ');
  return second_end;
}

// A command shown as it stands: "<TT> \backslash X</TT> ", the converted
// argument text after X, then "<TT> ". Returns the character that ended the
// argument (not written).
const char *unrecognised(std::string *out, const char *name, int multiline, int level) {
  // The name's first character, whole even when it is beyond ASCII.
  char32_t first;
  const char *rest = name + decode_utf8(reinterpret_cast<const unsigned char *>(name),
                                        reinterpret_cast<const unsigned char *>(name + std::strlen(name)),
                                        &first);
  const char *stop = arg_end(rest);
  out->append("<TT> \\backslash ");
  add_markup_escaped(out, name, rest);
  out->append("</TT> ");
  convert(out, rest, stop, multiline, level + 1);
  out->append("<TT> ");
  return stop;
}

// The backslash at p and what follows it; returns where conversion goes on,
// none when it ends.
const char *backslash(std::string *out, const char *p, int multiline, int level) {
  char x = p[1];
  if (x == '\0') {
    std::fputs("Bug: cvt_eqn as \\0\n", stderr);
    return nullptr;
  }
  if (x == '(' || x == ')') {
    out->push_back(' ');
    out->push_back(x);
    return p + 2;
  }
  const char *stop = x == 'F' && p[2] == '(' ? fraction(out, p + 2, multiline, level) : nullptr;
  if (!stop) stop = unrecognised(out, p + 1, multiline, level);
  return *stop == '\0' ? nullptr : stop + 1;
}

void convert(std::string *out, const char *start, const char *end, int multiline, int level) {
  if (level > max_eqn_depth) {
    const char *nul = static_cast<const char *>(std::memchr(start, '\0', end - start));
    add_markup_escaped(out, start, nul ? nul : end);
    return;
  }
  const char *p = start;
  while (p < end) {
    char c = *p;
    if (c == '\0') break;
    if (eqn_space(c) && c != '\n') {
      p++;
    } else if (c == '\n') {
      if (multiline) out->append(" \\\\\n");
      p++;
    } else if (c == '*') {
      out->append(" * ");
      p++;
    } else if (c == '<' || c == '=' || c == '>') {
      add_relation(out, c, multiline);
      p++;
    } else if (c == '\\') {
      p = backslash(out, p, multiline, level);
      if (!p) break;
    } else if (eqn_letter(c) || (eqn_digit(c) && starts_number_word(p, end))) {
      p = write_text_run(out, p, end, eqn_digit(c), "\\^");
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      p = write_other_char(out, p, end);
    } else {
      add_markup_escaped(out, p, p + 1);
      p++;
    }
  }
}

}  // namespace

void html_cvt_eqn(std::string *out, const char *start, const char *end, int multiline) {
  convert(out, start, end, multiline, 1);
}
