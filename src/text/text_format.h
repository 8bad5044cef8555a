// The plain-text back-end: paragraphs filled and indented, list contents
// indented four columns per level under right-aligned item labels, page
// breaks as form feeds when asked for, tables by text_table. No header or
// trailer, except the document's properties on request; field instruction
// tokens leave no trace.
#pragma once

#include <cstdio>
#include <string>

#include "format/output_format.h"
#include "format/table_handlers.h"
#include "text/text_chars.h"
#include "text/text_table.h"

// The plain-text format: width 76, flags 0, no date.
extern const output_format text_format;

// The per-conversion state; the table fields come from table_fields.
struct text_state : table_fields<text_table> {
  int indent = 0;    // list indentation in columns: 4 per open list (written up to 40)
  int line_pos = 0;  // columns used on the current line by an item label; else 0
  // Storage reused from one paragraph to the next.
  std::string translated;  // an item label in its plain-text spelling
  std::string paragraph;   // the open paragraph's runs so far, in their plain-text spelling
  bool paragraph_open = false;  // a paragraph run has come and the paragraph is not written yet
  std::string margin;      // a line feed and the indentation
  std::string filled;      // the translated text filled to the width

  // Cells are stored in their plain-text spelling.
  static constexpr const subst_map *cell_map = &text_char_map;
  // The document's column widths come with the first row.
  void row_opened(const token *t) {
    if (table != nullptr && t->text != nullptr) table->set_widths(t->text);
  }
};

// A new state, owned by the caller until text_finish.
void *text_begin();
// Releases the state and a table left unfinished (without printing it).
void text_finish(void *state);

// TOK_DOCUMENT start: with FLAG_METADATA, a "Label: value" line for each
// property the document has, then an empty line; otherwise nothing.
void text_document_start(const token *t, const output_format *format, FILE *out, void *state);
// TOK_PARAGRAPH start: one run of a paragraph, substituted and added to the
// open paragraph. The runs of one paragraph (split by fields) are written
// as one.
void text_paragraph(const token *t, const output_format *format, FILE *out, void *state);
// TOK_PARAGRAPH end, and whatever else follows an open paragraph (an item,
// a list start or end, a break, a table, the document's end): the open
// paragraph filled to the width less the indentation, indented, and
// followed by an empty line. Width 0 writes the text unfilled. Nothing
// when no paragraph is open.
void text_paragraph_end(const token *t, const output_format *format, FILE *out, void *state);
// TOK_ITEM start: the label on a new line, ending with a space at the
// indentation; the item's first paragraph continues on that line.
void text_item(const token *t, const output_format *format, FILE *out, void *state);
// TOK_LIST start and end: indent by 4 more or 4 fewer columns (never
// below 0). They write nothing.
void text_list_start(const token *t, const output_format *format, FILE *out, void *state);
void text_list_end(const token *t, const output_format *format, FILE *out, void *state);
// TOK_GROUP start: the group's title and a colon on a line of its own,
// followed by an empty line.
void text_group(const token *t, const output_format *format, FILE *out, void *state);
// TOK_BREAK start: a page break ends the open paragraph and writes a form
// feed when page breaks are wanted; a note reference mark does nothing.
void text_break(const token *t, const output_format *format, FILE *out, void *state);
