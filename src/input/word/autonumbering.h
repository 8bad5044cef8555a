// Automatic numbering kept the Word 6/95 way: the labels Word shows in
// front of the paragraphs that a numbering level (sprmPNLvlAnm, usually
// from the paragraph's style) numbers, formatted by the paragraph's ANLD
// or, for outline levels, by its section's OLST. Word 97 documents keep
// such numbering in list 2047 with the level in ilvl.
//
// A numbered list (level 10) counts on over consecutive numbered
// paragraphs and pauses (level 12) and starts anew after any other
// paragraph; outline levels (1 to 9) count on through the text, a level
// restarting the levels below it. Either restarts at a section start when
// its format says so. Bullets (level 11) count nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/properties/anld.h"
#include "input/fonts/glyph_sets.h"
#include "input/word/list_tables.h"
#include "input/properties/paragraph_props.h"
#include "input/properties/sections.h"

// The list number that stands for numbering kept the Word 6/95 way,
// unless the list tables have an override of that number (Word writes
// none; other writers of many lists may).
constexpr int WORD6_LIST = 2047;

// The Word 6/95 numbering level of a paragraph with properties props in a
// Word 97 document (word97; word6_list when list WORD6_LIST is that
// numbering) or a Word 6/95 one; 0 when it has none.
inline int autonumber_level(const paragraph_props &props, bool word97, bool word6_list) {
  if (!word97) return props.anm_level;
  return props.ilfo == WORD6_LIST && word6_list ? props.ilvl : 0;
}

class autonumbering {
 public:
  // Numbers the paragraphs of a text with sections (in order of position)
  // whose labels are in fonts of font_sets (the glyph set of each font
  // index), with 16-bit characters in the number formats when wide (Word
  // 97); sections and font_sets must outlive the numbering.
  autonumbering(const std::vector<section_numbering> &sections,
                const std::vector<glyph_set> &font_sets, bool wide);

  // The label of the next paragraph, which starts at cp, has numbering
  // level level and the number format (ANLD) in the bytes anld (none when
  // empty): false when it shows none. Every paragraph of the text passes
  // here in order, since a paragraph without a number ends a numbered list.
  bool next_label(uint32_t cp, int level, std::span<const unsigned char> anld, list_label *out) {
    if (level != 0) return numbered_label(cp, level, anld, out);
    list_open_ = false;
    return false;
  }

 private:
  // next_label for a paragraph with a numbering level.
  bool numbered_label(uint32_t cp, int level, std::span<const unsigned char> anld,
                      list_label *out);
  // The label of a paragraph at outline level (0 to 8).
  bool outline_label(int level, const autonumber_format &format, list_label *out);
  // The label of a paragraph of a numbered (or, when bullet, bulleted) list.
  bool list_item_label(bool bullet, const autonumber_format &format, list_label *out);
  // The numbers of the outline levels above level, each with a full stop.
  std::u16string higher_numbers(int level) const;
  // The label of number n in format f whose text is text: the text before,
  // prefix, the number (none for a bullet or no number format), the text
  // after, each character as its font shows it.
  std::u16string label_text(const number_format &f, std::u16string_view text, int32_t n,
                            const std::u16string &prefix) const;

  const std::vector<section_numbering> &sections_;
  const std::vector<glyph_set> &font_sets_;
  bool wide_;
  size_t next_section_ = 0;
  const outline_format *outline_ = nullptr;  // the current section's
  bool outline_section_new_ = false;  // no outline paragraph yet in this section
  bool list_section_new_ = false;     // no numbered paragraph yet in this section
  int32_t outline_number_[outline_format::levels] = {};
  bool outline_started_[outline_format::levels] = {};
  int32_t list_number_ = 0;
  bool list_open_ = false;  // the paragraph before continues a numbered list
};
