// The paragraph marks a Word document's reader puts into its text: for
// every paragraph of the main text that they say something about (and
// every paragraph in a table), before its first character, what the
// paragraph properties, the style sheet and the list tables say about it.
//
// A mark is the character 0x0F, then any of these in this order, then 0x0F:
//   "N" and a number          the paragraph begins the text of that note
//                             (put in by note_marks.h)
//   "H" and a digit 1 to 9    the paragraph is a heading of that level
//   "C"                       the paragraph is a line of a list of headings
//                             or terms (contents, index): no typed list item
//   "I"                       the paragraph is indented from the left margin
//   "L", a digit 0 to 8, a label kind (see label_kind) and the label
//                             the paragraph is an item of an automatic list
//                             at that level, with Word's label ("3.", "b)",
//                             a bullet), which holds no control characters
// A heading that Word numbers carries no "L": its label is put into its
// text, in front of its words. So is the label of a list item in a table
// cell.
//
// A paragraph in a table has a table mark instead, but for a paragraph with
// text that ends a cell of an outermost table, whose cell mark (character
// 7) says all there is to say: "T" and its depth, a
// digit 1 to 9 (2 and more: a table nested in a cell); "c" when it ends a
// cell of a nested table; and when it ends a row of its depth (the row-end
// paragraph, which is no cell), "r", "h" for a header row, then the row's
// first cell boundary in twips and for each cell a space, its merge
// letters and its right boundary: "f" the first of cells merged across,
// "m" merged into the cell before, "V" the top of cells merged down the
// column, "v" merged into the cell above. Example: "T1rh -108 V2000 4000".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "input/word/autonumbering.h"
#include "input/word/list_tables.h"
#include "input/word/piece_table.h"
#include "input/properties/sections.h"
#include "input/properties/style_sheet.h"
#include "input/properties/table_row.h"
#include "input/word/text_edits.h"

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

// The paragraph runs of a document in order of stream position, read as
// they are asked for.
class paragraph_runs {
 public:
  virtual ~paragraph_runs() = default;
  // The index of the first run that ends after stream position fc.
  virtual size_t first_ending_after(uint32_t fc) = 0;
  // Sets *run to run i, whose grpprl stays valid until the next call;
  // false when there is no run i.
  virtual bool at(size_t i, paragraph_run *run) = 0;
  // The character that ends just before stream position fc (two bytes
  // when wide); -1 when it cannot be read.
  virtual int char_before(uint32_t fc, bool wide) = 0;
};

// The marks of the paragraphs of the main text (characters 0 to text_end),
// paragraph by paragraph as they are asked for: each paragraph ends after
// the character whose stream position ends a paragraph run, found through
// pieces, and takes that run's properties (Word 97 sprms when word97).
// Lists are numbered in the order of the text; their labels read in their
// fonts through font_sets (the glyph set of each font index). runs, pieces
// and styles must outlive the marks.
class paragraph_marks : public edit_source {
 public:
  paragraph_marks(paragraph_runs &runs, const std::vector<text_piece> &pieces, uint32_t text_end,
                  const style_sheet &styles, numbering_tables numbering,
                  std::vector<glyph_set> font_sets, bool word97);
  paragraph_marks(const paragraph_marks &) = delete;
  paragraph_marks &operator=(const paragraph_marks &) = delete;

  bool next(text_edit *edit) override;

 private:
  // A paragraph of the main text and the properties of its run.
  struct paragraph {
    uint32_t cp_start;
    uint32_t cp_end;
    bool wide;  // its piece holds two bytes a character
    paragraph_run run;
  };

  // The next paragraph in order; false after the last.
  bool next_paragraph(paragraph *p);
  // The properties of paragraph run run, in *props; a run like the last
  // one (as most are) is not read again.
  void read_properties(const paragraph_run &run, paragraph_props *props);
  // The edit for paragraph p; false when it needs none.
  bool mark(const paragraph &p, text_edit *edit);
  // Whether paragraph p, at table depth depth with properties props, is
  // the last of a cell of an outermost table and holds text: its cell mark
  // says all there is to say. (An empty one keeps its mark, which parts
  // its cell mark from the one before, as two cell marks in a row end a
  // row in typed text.)
  bool bare_cell_end(const paragraph &p, const paragraph_props &props, int depth);
  // Reads the row end with sprms grpprl at table depth slot + 1 into
  // last_rows_[slot], and the row part of its mark into last_row_part_.
  void read_row(std::span<const unsigned char> grpprl, int slot);
  // The mark of a paragraph at table depth depth (1 or more) with
  // properties props, read from run.
  std::u16string table_mark(const paragraph_run &run, const paragraph_props &props, int depth);

  paragraph_runs &runs_;
  const std::vector<text_piece> &pieces_;
  const uint32_t text_end_;
  const style_sheet &styles_;
  numbering_tables numbering_;  // its lists read as they are numbered
  const std::vector<glyph_set> font_sets_;
  const bool word97_;
  list_numbering lists_;
  autonumbering old_lists_;
  const bool word6_list_;
  size_t piece_ = 0;           // the piece at hand
  size_t run_ = 0;             // the next run in it
  bool in_piece_ = false;      // run_ is set for the piece at hand
  uint32_t start_ = 0;         // where the next paragraph starts
  bool done_ = false;          // the main text has ended
  // The last run whose properties were read: its style and sprms, and the
  // properties, whose number format, when the sprms give it, lies at
  // last_anld_ in them.
  bool has_last_ = false;
  int last_istd_ = 0;
  std::vector<unsigned char> last_grpprl_;
  paragraph_props last_props_;
  size_t last_anld_ = SIZE_MAX;
  // The cells of the last row read at each table depth, 1 to 9.
  std::array<table_row_props, 9> last_rows_;
  // The last row end's depth (less one), sprms and the row part of its mark.
  int last_row_slot_ = -1;
  std::vector<unsigned char> last_row_grpprl_;
  std::u16string last_row_part_;
  // Row ends read lately that define their cells, so that rows of a few
  // kinds taking turns (banded rows) are read once a kind.
  struct defined_row {
    std::vector<unsigned char> grpprl;  // empty: none yet
    table_row_props row;
    std::u16string part;  // the row part of its mark
  };
  std::array<defined_row, 4> defined_rows_;
  size_t next_defined_ = 0;  // the entry that the next row read replaces
};
