#include "html/html_chars.h"

#include <cstdio>
#include <string>

namespace {

// Spells a character that the character set of 8-bit output lacks as a
// numeric character reference, which keeps it: "&#x4E16;".
bool spell_reference(std::string *out, char32_t c, const char *, int) {
  char reference[16];
  std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(c));
  out->append(reference);
  return true;
}

}  // namespace

// Declared extern in the header, so this definition has external linkage.
// Markup and layout codes apply in every encoding; the other entries only
// where 8-bit output has no better way to write the character.
constexpr char_subst html_chars[html_chars_count] = {
    {0x09, " "},                         // tab: a space between words
    {0x0A, "<BR>\n"},                   // line break inside a paragraph
    {0x1E, "-"},                         // non-breaking hyphen
    {0x1F, ""},                          // optional hyphen: dropped
    {0x26, "&amp;"},                     // &
    {0x3C, "&lt;"},                      // <
    {0x3E, "&gt;"},                      // >
    {0xA0, " "},                         // non-breaking space
    {0xA9, "(C)", SUBST_8BIT},           // copyright sign
    {0xAB, "&lt;&lt;", SUBST_8BIT},      // left guillemet
    {0xAE, "(R)", SUBST_8BIT},           // registered sign
    {0xBB, "&gt;&gt;", SUBST_8BIT},      // right guillemet
    {0xC4, "&Auml;", SUBST_8BIT},        // A with diaeresis
    {0xD6, "&Ouml;", SUBST_8BIT},        // O with diaeresis
    {0xDC, "&Uuml;", SUBST_8BIT},        // U with diaeresis
    {0xDF, "&szlig;", SUBST_8BIT},       // sharp s
    {0xE4, "&auml;", SUBST_8BIT},        // a with diaeresis
    {0xE9, "&eacute;", SUBST_8BIT},      // e with acute
    {0xF1, "&ntilde;", SUBST_8BIT},      // n with tilde
    {0xF6, "&ouml;", SUBST_8BIT},        // o with diaeresis
    {0xFA, "&uacute;", SUBST_8BIT},      // u with acute
    {0xFC, "&uuml;", SUBST_8BIT},        // u with diaeresis
    {0x2013, "--", SUBST_8BIT},          // en dash
    {0x2014, "---", SUBST_8BIT},         // em dash
    {0x2018, "`", SUBST_8BIT},           // left single quote
    {0x2019, "'", SUBST_8BIT},           // right single quote
    {0x201C, "``", SUBST_8BIT},          // left double quote
    {0x201D, "''", SUBST_8BIT},          // right double quote
    {0x2026, "...", SUBST_8BIT},         // ellipsis
    {0x2122, "(TM)", SUBST_8BIT},        // trade mark sign
    {0x2264, "&lt;=", SUBST_8BIT},       // less-or-equal
    {0x2265, "&gt;=", SUBST_8BIT},       // greater-or-equal
};

constinit const subst_map html_char_map(html_chars, html_chars_count, nullptr, spell_reference);

namespace {

constexpr char_subst attribute_chars[4] = {
    {0x22, "&quot;"},  // "
    {0x26, "&amp;"},   // &
    {0x3C, "&lt;"},    // <
    {0x3E, "&gt;"},    // >
};

}  // namespace

constinit const subst_map html_attribute_map(attribute_chars, 4, nullptr, spell_reference);

static_assert(codes_ascend(html_chars, html_chars_count), "html_chars must be sorted by code");

namespace {

// The escapes of markup: what document text written as it stands needs.
constexpr char_subst markup_chars[3] = {
    {0x26, "&amp;"},  // &
    {0x3C, "&lt;"},   // <
    {0x3E, "&gt;"},   // >
};

constinit const subst_map markup_char_map(markup_chars, 3, nullptr, spell_reference);

}  // namespace

void add_markup_escaped(std::string *out, const char *from, const char *to) {
  translate_into(out, from, static_cast<size_t>(to - from), markup_char_map);
}

void add_comment_text(std::string *out, const char *text) {
  std::string written;
  translate_into(&written, text, markup_char_map);
  for (char c : written) {
    if (c == '-' && !out->empty() && out->back() == '-') out->push_back(' ');
    out->push_back(c);
  }
}
