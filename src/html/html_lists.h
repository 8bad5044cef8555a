// Lists of the HTML page: each list kind of the token pipeline maps to an
// ordered or unordered list element.
#pragma once

#include <cstdio>

#include "format/output_format.h"

// One list kind with its opening and closing tags.
struct list_tag {
  const char *kind;
  const char *opening;
  const char *closing;
};

// Number of rows in list_tags.
constexpr int list_tags_count = 5;

// The known list kinds, compared exactly (letter case counts).
extern const list_tag list_tags[list_tags_count];

// Writes the list's opening tag on a line of its own; an unknown kind is
// reported and opens a bulleted list.
void html_list_start(const token *t, const output_format *format, FILE *out, void *state);
// Writes the list's closing tag likewise.
void html_list_end(const token *t, const output_format *format, FILE *out, void *state);
// Marks a list item as pending; the next paragraph opens it with "<Li>".
void html_item_start(const token *t, const output_format *format, FILE *out, void *state);
