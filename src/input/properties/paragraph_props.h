// The paragraph properties that tell a paragraph's place in the document's
// structure: its style, outline level, list, numbering and indentation.
#pragma once

#include <cstdint>
#include <span>

// Outline level of body text (levels 0 to 8 are headings 1 to 9).
constexpr int BODY_LEVEL = 9;

struct paragraph_props {
  int istd = 0;                // the paragraph style
  int outline = BODY_LEVEL;    // outline level, 0 to 8, or BODY_LEVEL
  int ilfo = 0;                // 1-based list override; 0 when in no list
  int ilvl = 0;                // list level, 0 to 8
  // Numbering kept the Word 6/95 way: its level (0 none, 1 to 9 outline
  // levels, 10 numbered, 11 bulleted, 12 a pause; Word 97 keeps it in ilvl)
  // and the bytes of its format (an ANLD, see anld.h), which lie in the
  // style sheet or the sprms applied (whose holders keep them); empty when
  // none was given.
  int anm_level = 0;
  std::span<const unsigned char> anld;
  int32_t left_indent = 0;     // twips
  bool in_table = false;       // the paragraph lies in a table cell
  // The table marks: the nesting depth that the paragraph gives itself (-1:
  // none given; then 1 when in_table, else 0), whether it ends a row of its
  // depth (the row-end paragraph, not a cell), and for depths above 1
  // whether it ends a cell or a row of the nested table.
  int itap = -1;
  bool row_end = false;
  bool inner_cell_end = false;
  bool inner_row_end = false;
};

// The table depth of a paragraph with properties props: 0 outside tables,
// 1 in a table, 2 and more in a table nested in a cell.
inline int table_depth(const paragraph_props &props) {
  return props.itap >= 0 ? props.itap : (props.in_table ? 1 : 0);
}

// Applies the paragraph sprms of grpprl (Word 97 sprms when word97, else
// Word 6/95 ones, of which only style, numbering, indentation and table are
// known) to *props. A style sprm is applied too: callers that resolve the style
// themselves apply it first.
void apply_paragraph_sprms(std::span<const unsigned char> grpprl, bool word97,
                           paragraph_props *props);
