#include "format/cvt_eqn.h"

#include <cstdio>
#include <cstring>

#include "format/eqn_scan.h"
#include "format/latex_chars.h"
#include "util/text_util.h"
#include "util/utf8.h"

namespace {

// Appends [start, end), up to a NUL in it, escaped as LaTeX text.
void add_escaped(std::string *r, const char *start, const char *end) {
  if (end <= start) return;
  translate_into(r, std::string(start, end).c_str(), latex_char_map);
}

// What every level of one conversion shares.
struct conversion {
  int multiline;                     // 1 when the instruction holds a newline
  const char *no_paren = nullptr;    // from here to the NUL there is no "(" (none: unknown)
};

void convert(std::string *r, const char *start, const char *end, conversion *cv, int depth);

// The first "(" at or after p, or none. Remembers a failed search, so that
// a run of commands without arguments is scanned once.
const char *find_paren(const char *p, conversion *cv) {
  if (cv->no_paren != nullptr && p >= cv->no_paren) return nullptr;
  const char *paren = std::strchr(p, '(');
  if (paren == nullptr) cv->no_paren = p;
  return paren;
}

// Appends the conversion of [start, end) one level below depth.
void add_converted(std::string *r, const char *start, const char *end, conversion *cv, int depth) {
  convert(r, start, end, cv, depth + 1);
}

// A recognised command: writes its LaTeX form for the argument list that
// starts at args and returns the ")" that closes it, or none (writing
// nothing) when the arguments do not have the shape it takes.
using command_handler = const char *(*)(std::string *r, const char *args, conversion *cv,
                                        int depth);

// One argument ended by ")", written between before and after.
const char *one_argument(std::string *r, const char *args, conversion *cv, int depth,
                         const char *before, const char *after) {
  const char *e = arg_end(args);
  if (*e != ')') return nullptr;
  r->append(before);
  add_converted(r, args, e, cv, depth);
  r->append(after);
  return e;
}

// Two arguments, the first ended by ",", the second by ")", written as
// before A middle B after. second_end receives the ")" (or none).
const char *two_arguments(std::string *r, const char *args, conversion *cv, int depth,
                          const char *before, const char *middle, const char *after) {
  const char *e1 = arg_end(args);
  if (*e1 != ',') return nullptr;
  const char *e2 = arg_end(e1 + 1);
  if (*e2 != ')') return nullptr;
  r->append(before);
  add_converted(r, args, e1, cv, depth);
  r->append(middle);
  add_converted(r, e1 + 1, e2, cv, depth);
  r->append(after);
  return e2;
}

const char *bracket(std::string *r, const char *args, conversion *cv, int depth) {
  return one_argument(r, args, cv, depth, "\\left(", "\\right)");
}

const char *list(std::string *r, const char *args, conversion *cv, int depth) {
  return one_argument(r, args, cv, depth, "{", "}");
}

const char *overstrike(std::string *r, const char *args, conversion *cv, int depth) {
  return one_argument(r, args, cv, depth, "\\smash{", "}");
}

const char *radical(std::string *r, const char *args, conversion *cv, int depth) {
  if (const char *e = one_argument(r, args, cv, depth, "\\sqrt{", "}")) return e;
  return two_arguments(r, args, cv, depth, "\\sqrt[", "]{", "}");
}

const char *fraction(std::string *r, const char *args, conversion *cv, int depth) {
  return two_arguments(r, args, cv, depth, "{", " \\over ", "}");
}

struct eq_command {
  const char *name;
  command_handler handler;
};

const eq_command eq_commands[] = {
    {"b", bracket}, {"l", list}, {"o", overstrike}, {"r", radical}, {"f", fraction},
};

// The handler for the command name in [name, name_end), or none.
command_handler find_command(const char *name, const char *name_end) {
  for (const eq_command &c : eq_commands) {
    int length = static_cast<int>(std::strlen(c.name));
    if (name_end - name == length && cmp_nocase_n(c.name, name, length) == 0) return c.handler;
  }
  return nullptr;
}

// How a command that is not converted starts: its backslash in typewriter
// type, in text mode.
const char command_start[] = "{\\text{\\tt \\textbackslash ";

// Writes a command that is not converted: its name and switches through
// the "(" at paren escaped in typewriter type, then each argument converted
// (in math mode, where its mathematics belongs) followed by the character
// that ended it in typewriter type ("EOF" in italics for the end of the
// text). Returns the character that ended the last argument.
const char *other_command(std::string *r, const char *name, const char *paren, conversion *cv,
                          int depth) {
  r->append(command_start);
  add_escaped(r, name, paren + 1);
  r->push_back('}');
  const char *e = paren;
  do {
    const char *a = e + 1;
    e = arg_end(a);
    add_converted(r, a, e, cv, depth);
    if (*e == '\0') {
      r->append("\\text{\\it EOF}");
    } else {
      r->append("\\text{\\tt ");
      r->push_back(*e);
      r->push_back('}');
    }
  } while (*e == ',');
  r->append("} ");
  return e;
}

// A command whose name starts at name (after a backslash). Returns where
// conversion goes on.
const char *command(std::string *r, const char *name, conversion *cv, int depth) {
  const char *name_end = name;
  while (*name_end != '\0' && !eqn_space(*name_end) && *name_end != '(') ++name_end;
  const char *paren = find_paren(name_end, cv);
  if (paren == nullptr) {
    r->append(command_start);
    add_escaped(r, name, name_end);
    r->append("}} ");
    return name_end;
  }
  if (command_handler handler = find_command(name, name_end)) {
    if (const char *e = handler(r, paren + 1, cv, depth)) return e + 1;
  }
  const char *e = other_command(r, name, paren, cv, depth);
  return *e == '\0' ? e : e + 1;
}

// Characters that TeX would read as commands, delimiters or parameters in
// math mode, written so that they stand for themselves; "^" never reaches
// TeX bare, so that no "^^" can name a character. Delete is dropped.
const char *math_escape(char c) {
  switch (c) {
    case '#': return "\\#";
    case '$': return "\\$";
    case '%': return "\\%";
    case '&': return "\\&";
    case '{': return "\\{";
    case '}': return "\\}";
    case '^': return "\\text{\\textasciicircum}";
    case '~': return "\\text{\\textasciitilde}";
    case '"': return "\\text{\"}";
    case '\x7F': return "";
    default: return nullptr;
  }
}

// Writes the character at p that no other rule covers.
void add_plain(std::string *r, char c) {
  if (const char *escaped = math_escape(c)) {
    r->append(escaped);
  } else {
    r->push_back(c);
  }
}

// Writes the character beyond ASCII that starts at p (p < end) as text:
// math mode has no accents and no symbols of its own for it. Returns where
// the next character starts.
const char *add_text_char(std::string *r, const char *p, const char *end) {
  char32_t c;
  int length = decode_utf8(reinterpret_cast<const unsigned char *>(p),
                           reinterpret_cast<const unsigned char *>(end), &c);
  r->append("\\text{");
  add_escaped(r, p, p + length);
  r->push_back('}');
  return p + length;
}

// Writes a relation sign; in a multiline equation it is an alignment
// point of the eqnarray row.
void add_relation(std::string *r, char c, int multiline) {
  if (multiline) r->append(" & ");
  r->push_back(c);
  if (multiline) r->append(" & ");
}

void convert(std::string *r, const char *start, const char *end, conversion *cv, int depth) {
  if (depth > max_eqn_depth) {
    add_escaped(r, start, end);
    return;
  }
  const char *p = start;
  while (p < end) {
    char c = *p;
    if (c == '\0') return;
    if (c == '\n') {
      if (cv->multiline) r->append(" \\\\\n");
      ++p;
    } else if (eqn_space(c)) {
      ++p;
    } else if (c == '*') {
      r->append("\\times ");
      ++p;
    } else if (c == '<' || c == '=' || c == '>') {
      add_relation(r, c, cv->multiline);
      ++p;
    } else if (c == '_') {
      r->append("\\hbox{\\_}");
      ++p;
    } else if (c == '\\') {
      char next = p[1];
      if (next == '{' || next == '}') {
        r->append(next == '{' ? " \\{" : " \\}");
        p += 2;
      } else if (next == '\0') {
        std::fputs("cvt_eqn saw \\\\0\n", stderr);
        return;
      } else {
        p = command(r, p + 1, cv, depth);
      }
    } else if (eqn_letter(c) || (eqn_digit(c) && starts_number_word(p, end))) {
      p = write_text_run(r, p, end, !eqn_letter(c), "\\textasciicircum{}");
    } else if (eqn_digit(c)) {
      // No digit of this run starts a number word: the look-ahead from each
      // would end at the same place.
      const char *q = p;
      while (q < end && eqn_digit(*q)) ++q;
      r->append(p, q - p);
      p = q;
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      p = add_text_char(r, p, end);
    } else {
      add_plain(r, c);
      ++p;
    }
  }
}

}  // namespace

void cvt_eqn(std::string *out, const char *start, const char *end, int multiline) {
  conversion cv{multiline};
  convert(out, start, end, &cv, 1);
}
