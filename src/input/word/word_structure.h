// What a Word document's own structure says about its text, as edits to
// the text on its way to the token pipeline: a paragraph mark before every
// paragraph of the main text (heading level, list item and Word's label,
// indentation), the marks that tie notes to their references, deleted
// revisions and hidden text left out, inserted symbols in place of the
// characters that hold their places, and text formatted in capitals or
// small capitals delivered in capitals. The edits are read as the text
// is: each property page when the text reaches it.
#pragma once

#include <memory>
#include <vector>

#include "input/container/compound_stream.h"
#include "input/fonts/glyph_sets.h"
#include "input/word/piece_table.h"
#include "input/properties/style_sheet.h"
#include "input/word/text_edits.h"
#include "input/word/word_fib.h"

// An open Word document: its streams (of a compound file that must outlive
// them) and what is read of its structure before its text.
struct word_source {
  compound_stream main;
  compound_stream table;  // main itself in Word 6/95
  compound_stream data;   // empty when the document has none
  bool has_data = false;
  std::vector<text_piece> pieces;
  style_sheet styles;
  // Word 6/95 text in its extended character set: its wide pieces hold
  // byte codes of its code pages in 16-bit units, no UTF-16.
  bool extended = false;
};

// The sources of the edits for the document doc with the given FIB, in the
// order in which insertions at one position stand, and font_sets the glyph
// set of each of its fonts (Word 97; empty for Word 6/95). The sources keep
// doc. Sets *marks when the edits hold marks: when the paragraph properties
// could be read (a paragraph they say nothing about gets no mark: the
// document's own structure makes it body text), or the document has notes.
// Whatever
// structure cannot be read adds no edits, so that a damaged document reads
// as it would without them. Deleted text stays when keep_deleted is set.
std::vector<std::unique_ptr<edit_source>> read_structure_edits(
    const std::shared_ptr<const word_source> &doc, const word_fib &fib,
    const std::vector<glyph_set> &font_sets, bool keep_deleted, bool *marks);
