#include "input/properties/paragraph_props.h"

#include "input/base/byte_order.h"
#include "input/properties/sprm_reader.h"

namespace {

enum : uint16_t {
  SPRM_ISTD = 0x4600,
  SPRM_ILVL = 0x260A,
  SPRM_ILFO = 0x460B,
  SPRM_OUTLINE = 0x2640,
  SPRM_LEFT_OLD = 0x840F,
  SPRM_LEFT = 0x845E,
  SPRM_NEST = 0x4610,
  SPRM_IN_TABLE = 0x2416,
  SPRM_TABLE_DEPTH = 0x6649,
  SPRM_ROW_END = 0x2417,
  SPRM_INNER_CELL = 0x244B,
  SPRM_INNER_ROW_END = 0x244C,
  SPRM_ANLD = 0xC63E,
  // The numbering level has no Word 97 sprm of its own: a number no Word 97
  // sprm has stands for it.
  SPRM_ANM_LEVEL = 0x0001,
};

// The Word 6/95 sprms read here, by their number there and the Word 97
// sprm that has their meaning.
const uint16_t word6_sprms[][2] = {
    {2, SPRM_ISTD},  {12, SPRM_ANLD},      {13, SPRM_ANM_LEVEL}, {17, SPRM_LEFT},
    {18, SPRM_NEST}, {24, SPRM_IN_TABLE}, {25, SPRM_ROW_END},
};

// The operand as an unsigned number of its first one, two or four bytes;
// 0 when it is shorter.
uint32_t operand_byte(const sprm &s) { return s.operand.size() >= 1 ? s.operand[0] : 0; }
uint32_t operand_u16(const sprm &s) { return s.operand.size() >= 2 ? get_u16(s.operand.data()) : 0; }
uint32_t operand_u32(const sprm &s) { return s.operand.size() >= 4 ? get_u32(s.operand.data()) : 0; }

int32_t operand_s16(const sprm &s) { return static_cast<int16_t>(operand_u16(s)); }

// The Word 97 number of a Word 6/95 sprm that this reader knows; 0 for
// any other.
uint16_t word97_number(uint16_t w6) {
  for (const auto &pair : word6_sprms)
    if (pair[0] == w6) return pair[1];
  return 0;
}

}  // namespace

void apply_paragraph_sprms(std::span<const unsigned char> grpprl, bool word97,
                           paragraph_props *props) {
  sprm_reader reader(grpprl, word97);
  for (sprm s; reader.next(&s);) {
    switch (word97 ? s.op : word97_number(s.op)) {
      case SPRM_ISTD: props->istd = static_cast<int>(operand_u16(s)); break;
      case SPRM_ILVL: props->ilvl = static_cast<int>(operand_byte(s)); break;
      case SPRM_ILFO: props->ilfo = operand_s16(s); break;
      case SPRM_OUTLINE: props->outline = static_cast<int>(operand_byte(s)); break;
      case SPRM_LEFT_OLD:
      case SPRM_LEFT: props->left_indent = operand_s16(s); break;
      case SPRM_NEST: {
        int32_t nested = props->left_indent + operand_s16(s);
        props->left_indent = nested < 0 ? 0 : nested;
        break;
      }
      case SPRM_IN_TABLE: props->in_table = operand_byte(s) != 0; break;
      case SPRM_TABLE_DEPTH:
        props->itap = static_cast<int>(operand_u32(s) > 64 ? 64 : operand_u32(s));
        props->in_table = props->itap != 0;
        break;
      case SPRM_ROW_END:
        props->row_end = operand_byte(s) != 0;
        // A Word 6/95 row end lies in a table whatever its other sprms say.
        if (!word97 && props->row_end) props->in_table = true;
        break;
      case SPRM_INNER_CELL: props->inner_cell_end = operand_byte(s) != 0; break;
      case SPRM_INNER_ROW_END: props->inner_row_end = operand_byte(s) != 0; break;
      case SPRM_ANM_LEVEL: props->anm_level = static_cast<int>(operand_byte(s)); break;
      case SPRM_ANLD: props->anld = s.operand.subspan(s.operand.empty() ? 0 : 1); break;
      default: break;
    }
  }
}
