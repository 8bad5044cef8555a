/*
 * Extracts the target of a HYPERLINK field instruction and, for tokens that carry one, escapes it
 * for output. A target counts only when it starts with one of the listed schemes, compared without
 * regard to letter case.
 */
#include "format/hyperlink.h"

#include <cstring>

#include "util/compare.h"

namespace {

const char keyword[] = "HYPERLINK";

// The schemes whose targets become links; anything else (javascript:,
// vbscript:, file:, data:) could run or reach what a reader did not ask for.
const char *const link_schemes[] = {"http:", "https:", "mailto:"};

const char *skip_spaces(const char *p) {
  while (*p == ' ') ++p;
  return p;
}

bool has_link_scheme(const std::string &target) {
  for (const char *scheme : link_schemes) {
    if (cmp_nocase_n(target.c_str(), scheme, static_cast<int>(std::strlen(scheme))) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool link_target(const char *instruction, std::string *target) {
  if (instruction == nullptr) return false;
  const char *p = skip_spaces(instruction);
  const int length = sizeof keyword - 1;
  if (cmp_nocase_n(p, keyword, length) != 0) return false;
  p += length;
  // The keyword must be followed by a space or a quote, so "HYPERLINKS x" is rejected.
  if (*p != ' ' && *p != '"') return false;
  p = skip_spaces(p);
  const char *end;
  // A quoted target runs to the closing quote, or to the end when there is none; an unquoted
  // target runs to the next space.
  if (*p == '"') {
    ++p;
    end = std::strchr(p, '"');
    if (end == nullptr) end = p + std::strlen(p);
  } else {
    end = p + std::strcspn(p, " ");
  }
  std::string found(skip_spaces(p), end);
  while (!found.empty() && found.back() == ' ') found.pop_back();
  if (!has_link_scheme(found)) return false;
  *target = found;
  return true;
}

bool take_link(const token *t, const subst_map &escape, std::string *link) {
  std::string target;
  // Tokens with zero cols are never links; on false, link is left as it was.
  if (!t->cols || !link_target(t->text, &target)) return false;
  link->clear();
  translate_into(link, target.c_str(), escape);
  return true;
}
