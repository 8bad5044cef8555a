// The list tables of a Word 97 document (PlfLst with its levels, PlfLfo
// with its overrides) and the numbering that turns a paragraph's list and
// level into the label Word shows: "3.", "b)", "iv.", "2.1.", a bullet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "input/glyph_sets.h"

// Number formats (nfc) with a meaning of their own here.
enum {
  NFC_DECIMAL = 0,
  NFC_UPPER_ROMAN = 1,
  NFC_LOWER_ROMAN = 2,
  NFC_UPPER_LETTER = 3,
  NFC_LOWER_LETTER = 4,
  NFC_ORDINAL = 5,
  NFC_LEADING_ZERO = 0x16,
  NFC_BULLET = 0x17,
  NFC_NONE = 0xFF,
};

// The font index of a bullet whose level names no font of its own.
constexpr uint16_t no_label_font = 0xFFFF;

// One level of a list: how its number is formatted and where it starts.
struct list_level {
  int32_t start = 1;
  int nfc = NFC_DECIMAL;
  bool legal = false;           // every number in the label is decimal
  bool no_restart = false;      // restarts only after a level below restart_limit
  int restart_limit = 0;
  unsigned char placeholders[9] = {};  // 1-based places of level numbers in text, 0-ended
  int follow = 0;               // after the label: 0 tab, 1 space, 2 nothing
  uint16_t ftc = no_label_font; // a bullet's font (index), or no_label_font
  std::u16string text;          // the label template
};

// A list definition: its id and its levels (one for a simple list).
struct list_definition {
  int32_t lsid = 0;
  std::vector<list_level> levels;
};

// One level of an override: a new start, a new level definition, or both.
struct override_level {
  int level = 0;
  bool start_at = false;
  int32_t start = 0;
  bool formatting = false;
  list_level replacement;
};

// A list override (what a paragraph's ilfo names): a list and changes to it.
struct list_override {
  int32_t lsid = 0;
  std::vector<override_level> levels;
};

struct list_tables {
  std::vector<list_definition> lists;
  std::vector<list_override> overrides;  // ilfo 1 is overrides[0]

  // Reads the lists from table (table_len bytes, the whole table stream):
  // the definitions at lst_fc (lst_len bytes; their levels follow that
  // block) and the overrides at lfo_fc (lfo_len bytes). Whatever is damaged
  // is left out: a list whose levels do not fit ends the definitions, an
  // override block that does not fit keeps the overrides without changes.
  static void parse(const unsigned char *table, size_t table_len, uint32_t lst_fc,
                    uint32_t lst_len, uint32_t lfo_fc, uint32_t lfo_len, list_tables *out);
};

// What a list paragraph's label is.
enum label_kind {
  LABEL_BULLET = 'b',  // a bullet
  LABEL_PLAIN = 'n',   // a decimal number and a full stop: "1.", "2."
  LABEL_OTHER = 'o',   // any other number or text
};

struct list_label {
  int kind = LABEL_OTHER;
  int level = 0;          // 0 to 8
  int32_t number = 0;     // the level's number; 0 for a bullet
  std::u16string text;    // the label, without what follows it
};

// Numbers the list paragraphs of one story in order.
class list_numbering {
 public:
  // Indexes the lists of tables once; tables must outlive the numbering.
  // A bullet in a symbol font reads as the character that font_sets (the
  // glyph set of each font index) says it shows.
  explicit list_numbering(const list_tables &tables, std::vector<glyph_set> font_sets = {});

  // The label of the next paragraph of list override ilfo at level ilvl;
  // false when ilfo names no list, and the paragraph then counts in none.
  bool next_label(int ilfo, int ilvl, list_label *out);

 private:
  struct counters {
    int32_t number[9] = {};
    bool started[9] = {};
  };

  const list_tables &tables_;
  std::vector<glyph_set> font_sets_;
  // By ilfo - 1: the position in tables_.lists of the list the override
  // names (the last definition of its lsid), or no_list.
  std::vector<size_t> list_of_override_;
  // By position in tables_.lists: the counters of that list, shared by every
  // override that names it.
  std::vector<counters> counters_;
  std::vector<std::vector<bool>> override_used_;  // by ilfo - 1, then level
  static constexpr size_t no_list = static_cast<size_t>(-1);
};

// The label number n in format nfc: "12", "xii", "L", "12th", "07"; any
// format without a spelling here is decimal.
std::u16string format_number(int32_t n, int nfc);

// The kind of the label text of number n in format nfc (no bullet): plain
// when it is n in decimal and a full stop.
label_kind number_label_kind(int nfc, int32_t n, const std::u16string &text);

// Appends bullet character c, in a font of set, to *out as it should read:
// the character that Symbol or Wingdings shows at a symbol font's glyph
// (U+F000 to U+F0FF), a bullet or a square for another font's; any other
// character stays.
void append_bullet(char16_t c, glyph_set set, std::u16string *out);
