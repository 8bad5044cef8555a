// Field instructions in Markdown: a HYPERLINK field to a web or mail
// address makes its result a link, table-of-contents entries steer heading
// recognition as in the other formats, equations become LaTeX math between
// dollar signs, and every other instruction leaves no trace (Markdown's
// only comments are raw HTML, which document text never becomes).
#pragma once

#include <cstdio>

#include "format/fields.h"
#include "format/output_format.h"

// The field instructions the Markdown back-end handles: "tc " and "eq ";
// every other instruction writes nothing.
extern const field_command markdown_fields[2];

// The TOK_CODE start handler of markdown_format.
void markdown_field(const token *t, const output_format *format, FILE *out, void *state);

// An equation: the LaTeX math of the text after "eq " (several lines as
// the rows of a right-centre-left array), between "$" inside a paragraph
// and as a block between "$$" outside one.
void markdown_eq_field(const char *text, const output_format *format, FILE *out,
                       markup_state *state, const field_style *style);
