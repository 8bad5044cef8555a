// The HTML character table: how the document's characters are
// written in an HTML page, and the escape that applies it.
#pragma once

#include <string>

#include "util/text_util.h"

// Number of entries in html_chars.
constexpr int html_chars_count = 32;

// Substitutions in strictly ascending order of code; codes without an entry
// are copied unchanged. In 8-bit output this map and the two below write a
// character that the output's character set lacks as a numeric character
// reference ("&#x4E16;").
extern const char_subst html_chars[html_chars_count];
// html_chars for translate_into.
extern const subst_map html_char_map;

// Appends the characters in [from, to) to out in the output encoding, with
// "&", "<" and ">" as "&amp;", "&lt;" and "&gt;" and every other character
// as itself: the escape for document text that is otherwise written as it
// stands.
void add_markup_escaped(std::string *out, const char *from, const char *to);

// "&", "<", ">" and the double quote as entities: text made safe inside a
// double-quoted attribute value.
extern const subst_map html_attribute_map;

// Appends text to out as the text of an HTML comment: escaped as
// add_markup_escaped does, with a space put between two hyphens in a row
// (out's last character counts), so that nothing in it ends the comment
// early or makes it malformed.
void add_comment_text(std::string *out, const char *text);
