// The paragraph marks a Word document's reader puts into its text: for
// every paragraph of the main text outside tables that they say something
// about, before its first character, what the paragraph properties, the
// style sheet and the list tables say about it.
//
// A mark is the character 0x0F, then any of these in this order, then 0x0F:
//   "N" and a number          the paragraph begins the text of that note
//                             (put in by note_marks.h)
//   "H" and a digit 1 to 9    the paragraph is a heading of that level
//   "I"                       the paragraph is indented from the left margin
//   "L", a digit 0 to 8, a label kind (see label_kind) and the label
//                             the paragraph is an item of an automatic list
//                             at that level, with Word's label ("3.", "b)",
//                             a bullet), which holds no control characters
// A heading that Word numbers carries no "L": its label is put into its
// text, in front of its words. So is the label of a list item in a table
// cell, which gets no mark.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "input/list_tables.h"
#include "input/piece_table.h"
#include "input/sections.h"
#include "input/style_sheet.h"
#include "input/text_edits.h"

// The character that opens and closes a mark.
constexpr char16_t mark_delimiter = 0x0F;

// The paragraphs whose marks lie in [fc_start, fc_end) of the main stream
// (one paragraph FKP run), with their properties: the style and the
// paragraph sprms of the run's PAPX.
struct paragraph_run {
  uint32_t fc_start = 0;
  uint32_t fc_end = 0;
  int istd = 0;
  std::span<const unsigned char> grpprl;  // held by the caller
};

// What numbers a document's paragraphs: its list tables and, for numbering
// kept the Word 6/95 way, its sections with their outline formats.
struct numbering_tables {
  list_tables lists;
  std::vector<section_numbering> sections;
};

// The marks of the paragraphs of the main text (characters 0 to text_end):
// each paragraph ends after the character whose stream position ends a run
// of runs (sorted by position), found through pieces, and takes that run's
// properties (Word 97 sprms when word97). Lists are numbered in the order
// of the text; their labels read in their fonts through font_sets (the
// glyph set of each font index).
std::vector<text_edit> paragraph_marks(const std::vector<paragraph_run> &runs,
                                       const std::vector<text_piece> &pieces, uint32_t text_end,
                                       const style_sheet &styles, const numbering_tables &numbering,
                                       const std::vector<glyph_set> &font_sets, bool word97);
