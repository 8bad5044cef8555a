#include "input/sprm.h"

#include "input/byte_order.h"

namespace {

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

}  // namespace

uint32_t sprm::operand_u16() const { return size >= 2 ? get_u16(operand) : 0; }

uint32_t sprm::operand_u32() const { return size >= 4 ? get_u32(operand) : 0; }

bool sprm_walker::next(sprm *out) {
  if (len_ - at_ < 2) return false;
  uint16_t code = get_u16(data_ + at_);
  if (code < 0x0800) return false;
  const unsigned char *operand = data_ + at_ + 2;
  size_t avail = len_ - at_ - 2;
  size_t size = fixed_sizes[code >> 13];
  if (size == 0) size = variable_size(code, operand, avail);
  if (size == 0 || size > avail) {
    at_ = len_;
    return false;
  }
  // A variable operand's count byte is not part of the value.
  bool counted = (code >> 13) == 6 && code != table_definition && code != tab_change;
  out->code = code;
  out->operand = counted ? operand + 1 : operand;
  out->size = counted ? size - 1 : size;
  at_ += 2 + size;
  return true;
}
