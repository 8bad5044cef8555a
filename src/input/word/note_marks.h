// The marks that tie a Word document's footnotes and endnotes to their
// references, put into a text that carries paragraph marks (see
// paragraph_marks.h). The notes are numbered from 1: the footnotes in the
// order of their references, then the endnotes likewise.
//
// A note reference is the character 0x0F, "R", the note's number in
// decimal and 0x0F again, in front of the reference's own character in the
// main text. The first paragraph of a note's text begins with the mark
// "N" and the same number, which opens that paragraph's paragraph mark.
// The document's own reference characters stay where they are; the
// paragraph mark that ends each note story and belongs to no note is left
// out.
#pragma once

#include <vector>

#include "input/container/compound_stream.h"
#include "input/word/text_edits.h"
#include "input/word/word_fib.h"

// The insertions for the notes of the document whose table stream (its
// main stream in Word 6/95) is table, with the given FIB. A reference is paired with the note text of the same index, up to the
// shorter of the two lists; a note whose reference lies outside the main
// text or whose text lies outside its story is left out, and an unreadable
// list adds nothing.
std::vector<text_edit> note_marks(const compound_stream &table, const word_fib &fib);
