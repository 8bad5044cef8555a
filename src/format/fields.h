// Field instructions of the markup back-ends (LaTeX and HTML): the
// dispatcher that recognises an instruction by its leading keyword, the
// table-of-contents entry handler and the equation handler.
//
// One implementation serves the markup formats. A format supplies a
// field_style: its table of field_command entries, its equation converter
// and the writer of instruction text as a comment that the page does not
// show. Its TOK_CODE start handler then calls
//
//   field_dispatch(t, format, out, &state->shared, &style);
//
// where shared is the markup_state embedded in the format's state.
#pragma once

#include <cstdio>

#include "format/output_format.h"
#include "format/cvt_eqn.h"
#include "format/headings.h"
#include "util/translate.h"

struct field_style;

// Handles one instruction text (keyword included) of a matching entry.
using field_handler = void (*)(const char *text, const output_format *format, FILE *out,
                               markup_state *state, const field_style *style);

// One entry of a field-instruction table.
struct field_command {
  const char *prefix;     // leading keyword, including the space after it
  int length;             // characters of prefix that are compared
  field_handler handler;  // called for a matching instruction
};

// Writes an instruction, lead (such as "EMBED ") and then text, as a
// comment of the format, which shows nothing on the page: inside an open
// paragraph (state->in_paragraph) without ending it.
using comment_writer = void (*)(const char *lead, const char *text, const markup_state *state,
                                FILE *out);

// What a markup format plugs into the field handlers.
struct field_style {
  const field_command *fields;  // searched in order
  int count;                    // entries in fields
  eqn_converter convert;        // the format's equation converter
  comment_writer comment;       // writes instruction text; null: the format shows
                                // no instruction at all
};

// The TOK_CODE start handler's work: calls the first entry of
// style->fields whose prefix begins the token's text (case-sensitive);
// when none does, writes the instruction as a comment.
void field_dispatch(const token *t, const output_format *format, FILE *out, markup_state *state,
                    const field_style *style);

// A table-of-contents entry: the text between the first two double quotes
// becomes state->toc_entry (replacing a pending one). Writes nothing to out;
// a missing quote or an empty entry is reported on stderr and leaves the
// pending entry as it was.
void tc_field(const char *text, const output_format *format, FILE *out, markup_state *state,
              const field_style *style);

// An equation: echoes the instruction as a comment after "EMBED ", then
// writes the converted text after "eq " in math delimiters ("$" inside a paragraph,
// "$$" ... "$$%" outside, an eqnarray* environment when it has several
// lines), filled to format->width.
void eq_field(const char *text, const output_format *format, FILE *out, markup_state *state,
              const field_style *style);
