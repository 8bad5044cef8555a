#include "input/paragraph_props.h"

#include "input/sprm.h"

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
};

int32_t as_s16(uint32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

}  // namespace

void apply_paragraph_sprms(const unsigned char *data, size_t len, paragraph_props *props) {
  sprm_walker walker(data, len);
  sprm s;
  while (walker.next(&s)) {
    switch (s.code) {
      case SPRM_ISTD: props->istd = static_cast<int>(s.operand_u16()); break;
      case SPRM_ILVL: props->ilvl = static_cast<int>(s.operand_byte()); break;
      case SPRM_ILFO: props->ilfo = as_s16(s.operand_u16()); break;
      case SPRM_OUTLINE: props->outline = static_cast<int>(s.operand_byte()); break;
      case SPRM_LEFT_OLD:
      case SPRM_LEFT: props->left_indent = as_s16(s.operand_u16()); break;
      case SPRM_NEST: {
        int32_t nested = props->left_indent + as_s16(s.operand_u16());
        props->left_indent = nested < 0 ? 0 : nested;
        break;
      }
      case SPRM_IN_TABLE: props->in_table = s.operand_byte() != 0; break;
      case SPRM_TABLE_DEPTH: props->in_table = s.operand_u32() != 0; break;
      default: break;
    }
  }
}
