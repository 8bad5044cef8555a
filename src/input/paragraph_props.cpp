#include "input/paragraph_props.h"

#include "input/byte_order.h"

namespace {

// One sprm of a Word 97 grpprl: its code and operand.
struct sprm {
  uint16_t code = 0;
  const unsigned char *operand = nullptr;
  size_t size = 0;
};

// Operand sizes by the code's top three bits; 0 marks a variable size.
const unsigned char fixed_sizes[8] = {1, 1, 2, 4, 2, 2, 0, 3};

const uint16_t table_definition = 0xD608;  // operand led by a u16 count
const uint16_t tab_change = 0xC615;        // a count of 255 is computed

// The operand size of a variable-size sprm whose operand starts at p with
// avail bytes; 0 when it cannot be told.
size_t variable_size(uint16_t code, const unsigned char *p, size_t avail) {
  if (code == table_definition) return avail >= 2 ? size_t{get_u16(p)} + 1 : 0;
  if (avail < 1) return 0;
  if (code == tab_change && p[0] == 255) {
    if (avail < 2) return 0;
    size_t deleted = p[1];
    size_t added_at = 2 + 4 * deleted;
    if (avail <= added_at) return 0;
    return added_at + 1 + 3 * size_t{p[added_at]};
  }
  return 1 + size_t{p[0]};
}

// Reads the next sprm of the grpprl [data, data + len) from *at into *out;
// false at the end, at a sprm that does not fit, and at a code below 0x0800,
// which no valid sprm has.
bool next_sprm(const unsigned char *data, size_t len, size_t *at, sprm *out) {
  if (len - *at < 2) return false;
  uint16_t code = get_u16(data + *at);
  if (code < 0x0800) return false;
  const unsigned char *operand = data + *at + 2;
  size_t avail = len - *at - 2;
  size_t size = fixed_sizes[code >> 13];
  if (size == 0) size = variable_size(code, operand, avail);
  if (size == 0 || size > avail) return false;
  out->code = code;
  out->operand = operand;
  out->size = size;
  *at += 2 + size;
  return true;
}

uint32_t operand_byte(const sprm &s) { return s.size >= 1 ? s.operand[0] : 0; }
uint32_t operand_u16(const sprm &s) { return s.size >= 2 ? get_u16(s.operand) : 0; }
uint32_t operand_u32(const sprm &s) { return s.size >= 4 ? get_u32(s.operand) : 0; }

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

int32_t operand_s16(const sprm &s) { return static_cast<int16_t>(operand_u16(s)); }

}  // namespace

void apply_paragraph_sprms(std::span<const unsigned char> grpprl, bool word97,
                           paragraph_props *props) {
  if (!word97) return;
  size_t at = 0;
  for (sprm s; next_sprm(grpprl.data(), grpprl.size(), &at, &s);) {
    switch (s.code) {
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
      case SPRM_TABLE_DEPTH: props->in_table = operand_u32(s) != 0; break;
      default: break;
    }
  }
}
