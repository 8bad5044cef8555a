#include "html/html_chars.h"

#include <cstring>

// Declared extern in the header, so this definition has external linkage.
constexpr char_subst html_chars[html_chars_count] = {
    {0x0A, "<BR>\n"},    // line break inside a paragraph
    {0x1E, "-"},         // non-breaking hyphen
    {0x1F, ""},          // optional hyphen: dropped
    {0x26, "&amp;"},     // &
    {0x3C, "&lt;"},      // <
    {0x3E, "&gt;"},      // >
    {0x85, "..."},       // ellipsis
    {0x91, "`"},         // left single quote
    {0x92, "'"},         // right single quote
    {0x93, "``"},        // left double quote
    {0x94, "''"},        // right double quote
    {0x96, "--"},        // en dash
    {0x97, "---"},       // em dash
    {0x99, "(TM)"},      // trade mark sign
    {0xA0, " "},         // non-breaking space
    {0xA3, "&lt;="},     // less-or-equal (symbol font position)
    {0xA9, "(C)"},       // copyright sign
    {0xAB, "&lt;&lt;"},  // left guillemet
    {0xAE, "(R)"},       // registered sign
    {0xB3, "&gt;="},     // greater-or-equal (symbol font position)
    {0xBB, "&gt;&gt;"},  // right guillemet
    {0xC4, "&Auml;"},    // A with diaeresis
    {0xD6, "&Ouml;"},    // O with diaeresis
    {0xDC, "&Uuml;"},    // U with diaeresis
    {0xDF, "&szlig;"},   // sharp s
    {0xE4, "&auml;"},    // a with diaeresis
    {0xE9, "&eacute;"},  // e with acute
    {0xF1, "&ntilde;"},  // n with tilde
    {0xF6, "&ouml;"},    // o with diaeresis
    {0xFA, "&uacute;"},  // u with acute
    {0xFC, "&uuml;"},    // u with diaeresis
};

constinit const subst_map html_char_map(html_chars, html_chars_count);

namespace {

constexpr char_subst attribute_chars[4] = {
    {0x22, "&quot;"},  // "
    {0x26, "&amp;"},   // &
    {0x3C, "&lt;"},    // <
    {0x3E, "&gt;"},    // >
};

}  // namespace

constinit const subst_map html_attribute_map(attribute_chars, 4);

static_assert(codes_ascend(html_chars, html_chars_count), "html_chars must be sorted by code");

tblock *html_escape(const char *text) { return translate_chars(text, html_char_map); }

void add_markup_escaped(tblock *out, const char *from, const char *to) {
  const char *run = from;
  for (const char *p = from; p < to; p++) {
    const char *entity = *p == '&' ? "&amp;" : *p == '<' ? "&lt;" : *p == '>' ? "&gt;" : nullptr;
    if (!entity) continue;
    out->add_text(run, static_cast<int>(p - run));
    out->add_string(entity);
    run = p + 1;
  }
  out->add_text(run, static_cast<int>(to - run));
}

tblock *markup_escape(const char *text) {
  tblock *out = new tblock;
  add_markup_escaped(out, text, text + std::strlen(text));
  return out;
}
