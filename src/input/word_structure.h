// What a Word document's own structure says about its text, as edits to
// the text on its way to the token pipeline: a paragraph mark before every
// paragraph of the main text (heading level, list item and Word's label,
// indentation), the marks that tie notes to their references, deleted
// revisions and hidden text left out, inserted symbols in place of the
// characters that hold their places, and text formatted in capitals or
// small capitals delivered in capitals.
#pragma once

#include <vector>

#include "input/compound_stream.h"
#include "input/glyph_sets.h"
#include "input/piece_table.h"
#include "input/style_sheet.h"
#include "input/text_edits.h"
#include "input/word_fib.h"

// The edits for the document whose main stream is main, table stream table
// (main itself in Word 6/95) and Data stream data (none when it has none),
// with the given FIB, pieces and style sheet, and font_sets the glyph set
// of each of its fonts (Word 97; empty for Word 6/95). Sets *marks when the edits hold
// marks: when the paragraph properties say something about a paragraph, or
// the document has notes. Whatever structure cannot be read adds no edits,
// so that a damaged document reads as it would without them. Deleted text
// stays when keep_deleted is set.
std::vector<text_edit> read_structure_edits(const compound_stream &main,
                                            const compound_stream &table,
                                            const compound_stream *data, const word_fib &fib,
                                            const std::vector<text_piece> &pieces,
                                            const style_sheet &styles,
                                            const std::vector<glyph_set> &font_sets,
                                            bool keep_deleted, bool *marks);
