// Paragraphs and headings of the Markdown back-end. A paragraph's runs
// (split by field instructions and breaks) and its inline equations are
// collected, escaped, and written as one block when the paragraph ends:
// filled to the width, or as an ATX heading when the first run was
// recognised as a heading.
#pragma once

#include <cstdio>
#include <string>

#include "format/output_format.h"

struct markdown_state;

// TOK_PARAGRAPH start: decides whether the paragraph is a heading (as the
// other formats decide) and adds the run's escaped text to the open
// paragraph; an empty run of a pending list item is passed over.
void markdown_paragraph_start(const token *t, const output_format *format, FILE *out, void *state);
// TOK_PARAGRAPH end: writes the paragraph.
void markdown_paragraph_end(const token *t, const output_format *format, FILE *out, void *state);

// TOK_GROUP start: after whatever is pending, the group's title as an ATX
// heading of a section's rank.
void markdown_group_heading(const token *t, const output_format *format, FILE *out, void *state);

// Adds math (LaTeX, one line) to the open paragraph between single dollar
// signs, kept on one line when the paragraph is filled.
void add_inline_math(markdown_state *s, const std::string &math);

// Writes the text collected so far in the open paragraph as a block of its
// own (nothing when it is empty); the paragraph stays open.
void flush_paragraph(markdown_state *s, const output_format *format, FILE *out);
// Writes a text label that is still waiting for its item's first paragraph
// as a paragraph of its own, before a block of another kind.
void flush_label(markdown_state *s, const output_format *format, FILE *out);
// Writes the paragraph text and text label that are pending, before a list
// or an item starts or ends. Note references that wait for a paragraph go
// on waiting: they belong to the paragraph or table that comes next.
void settle_text(markdown_state *s, const output_format *format, FILE *out);
// Writes whatever is pending (paragraph text, a text label, note references
// as a paragraph of their own) before a block that is not part of the
// paragraph.
void settle_pending(markdown_state *s, const output_format *format, FILE *out);
