// How document text is written in Markdown so that it never becomes markup:
// an escaping table for the characters that CommonMark (with GitHub's
// tables, strikethrough and math) reads as syntax wherever they stand, and
// the rules for the characters that are syntax only at the start of a line.
#pragma once

#include <cstddef>
#include <string>

#include "util/text_util.h"

// Number of entries in markdown_chars.
constexpr int markdown_chars_count = 16;

// Substitutions in strictly ascending order of code: a backslash before
// every character that could open emphasis, a link, a code span, raw HTML,
// a block quote, a table cell, strikethrough or math, "&amp;" for "&"
// (which could start an entity), a space for a tab, and Word's hyphen
// codes. Line feeds (line breaks) and all other bytes are copied. A "!"
// stays as it is: it opens an image only before a "[", which text never
// leaves unescaped (see append_bracketed).
extern const char_subst markdown_chars[markdown_chars_count];
// markdown_chars for translate_into.
extern const subst_map markdown_char_map;

// Inside a heading: "#" is escaped, so that no run of them is read as the
// heading's closing sequence. Applied after markdown_char_map.
extern const subst_map markdown_heading_map;
// Inside a table cell: a line break becomes " <br>", since a row must stay
// on one line; the space keeps the lines apart where a renderer drops raw
// HTML. Applied after markdown_char_map.
extern const subst_map markdown_cell_map;

// Appends markup that opens with "[" (a link, a note reference) to text,
// escaped text before it: a "!" that ends the text is escaped first, or the
// two would read as an image.
void append_bracketed(std::string *text, const std::string &markup);

// A link's address as a link destination: spaces and angle brackets
// percent-encoded, and a backslash before each parenthesis, backslash and
// "&", so that the destination ends only at its closing parenthesis and
// means the address it was written from.
extern const subst_map markdown_link_map;

// Where a line of escaped paragraph text (without its indentation) needs a
// backslash so that its start is not read as a block: before a leading "#"
// (heading), "-" or "+" (list item, thematic break), "=" or "-" (setext
// underline) or ":" (table delimiter row) when what follows it makes it
// one, or before the "." or ")" after a leading number of at most nine
// digits that the end of the line or a space follows (ordered list item).
// Returns the offset for the backslash, or -1 when the line starts nothing.
long line_start_escape(const char *line, std::size_t length);
