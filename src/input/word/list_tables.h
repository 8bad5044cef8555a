// The list tables of a Word 97 document (PlfLst with its levels, PlfLfo
// with its overrides) and the numbering that turns a paragraph's list and
// level into the label Word shows: "3.", "b)", "iv.", "2.1.", a bullet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "input/fonts/glyph_sets.h"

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

// Copies up to len bytes at position pos of a table into buf; returns the
// number copied, less than len only at its end or on a read error.
using table_reader = std::function<size_t(uint64_t pos, unsigned char *buf, size_t len)>;

// The list tables. The definitions are indexed at open and each one's
// levels are read when a paragraph first asks for that list, so that a
// document of thousands of lists holds only the few it numbers with.
class list_tables {
 public:
  std::vector<list_override> overrides;  // ilfo 1 is overrides[0]

  // Reads the lists from the first table_len bytes of a table, which read
  // gives and must keep giving while the tables are used: the definitions
  // at lst_fc (lst_len bytes; their levels follow that block) and the
  // overrides at lfo_fc (lfo_len bytes). Whatever is damaged is left out: a
  // list whose levels do not fit ends the definitions, an override block
  // that does not fit keeps the overrides without changes; when the
  // table_len bytes cannot all be read there are no lists.
  static void parse(table_reader read, size_t table_len, uint32_t lst_fc, uint32_t lst_len,
                    uint32_t lfo_fc, uint32_t lfo_len, list_tables *out);
  // The same for a table of table_len bytes at table, which is copied.
  static void parse(const unsigned char *table, size_t table_len, uint32_t lst_fc,
                    uint32_t lst_len, uint32_t lfo_fc, uint32_t lfo_len, list_tables *out);

  // The number of list definitions.
  size_t list_count() const { return index_.size(); }
  // The id of definition i (below list_count()).
  int32_t lsid(size_t i) const { return index_[i].lsid; }
  // Definition i (below list_count()); it has no levels when they cannot
  // be read. The reference stays valid until the next call. The last few
  // definitions asked for are kept, as a list's paragraphs mostly follow
  // one another; another is read again.
  const list_definition &list(size_t i);

  // Where the levels of a definition lie in the table: [at, end).
  struct place {
    int32_t lsid;
    uint32_t at;
    uint32_t end;
    bool simple;  // one level, not nine
  };

 private:
  table_reader read_;
  std::vector<place> index_;
  // The bytes [at, end) of the table, read through a window of
  // window_size bytes from the first of them when they are not in it, since
  // the lists a document numbers with mostly lie one after another; null
  // when they cannot be read.
  const unsigned char *table_bytes(uint32_t at, uint32_t end);

  static constexpr size_t window_size = 32768;
  std::vector<unsigned char> window_;
  uint32_t window_at_ = 0;  // the table position of window_[0]
  // The definitions kept, with their indexes; the oldest is replaced next.
  static constexpr size_t kept_lists = 8;
  std::vector<std::pair<size_t, list_definition>> kept_;
  size_t oldest_ = 0;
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
  explicit list_numbering(list_tables &tables, std::vector<glyph_set> font_sets = {});

  // The label of the next paragraph of list override ilfo at level ilvl;
  // false when ilfo names no list, and the paragraph then counts in none.
  bool next_label(int ilfo, int ilvl, list_label *out);

 private:
  struct counters {
    int32_t number[9] = {};
    bool started[9] = {};
  };

  list_tables &tables_;
  std::vector<glyph_set> font_sets_;
  // By ilfo - 1: the position in tables_ of the list the override names
  // (the last definition of its lsid), or no_list.
  std::vector<size_t> list_of_override_;
  // By position in tables_: the counters of that list, shared by every
  // override that names it; made when the list is first numbered.
  std::unordered_map<size_t, counters> counters_;
  std::vector<uint16_t> override_used_;  // by ilfo - 1: a bit for each level used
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
