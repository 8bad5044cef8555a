#include "input/properties/table_row.h"

#include "input/base/byte_order.h"
#include "input/properties/sprm_reader.h"

namespace {

enum : uint16_t {
  SPRM_LEFT = 0x9601,
  SPRM_GAP_HALF = 0x9602,
  SPRM_HEADER = 0x3404,
  SPRM_DEF_TABLE = 0xD608,
};

// The Word 6/95 numbers of the same sprms.
const uint16_t word6_sprms[][2] = {
    {183, SPRM_LEFT}, {184, SPRM_GAP_HALF}, {186, SPRM_HEADER}, {190, SPRM_DEF_TABLE}};

const int max_cells = 63;

uint16_t word97_number(uint16_t w6) {
  for (const auto &pair : word6_sprms)
    if (pair[0] == w6) return pair[1];
  return 0;
}

int32_t operand_s16(const sprm &s) {
  return s.operand.size() >= 2 ? static_cast<int16_t>(get_u16(s.operand.data())) : 0;
}

// Reads a cell definition: the length word, the cell count, the boundaries
// and as many cell records (20 bytes in Word 97, 10 in Word 6/95) as fit.
void read_definition(std::span<const unsigned char> operand, bool word97, table_row_props *row) {
  if (operand.size() < 3) return;
  int count = operand[2];
  if (count > max_cells) count = max_cells;
  const std::size_t bounds_end = 3 + 2 * (static_cast<std::size_t>(count) + 1);
  if (count == 0 || operand.size() < bounds_end) return;
  row->bounds.clear();
  for (int i = 0; i <= count; ++i)
    row->bounds.push_back(static_cast<int16_t>(get_u16(operand.data() + 3 + 2 * i)));
  row->flags.assign(count, 0);
  const std::size_t record = word97 ? 20 : 10;
  for (int i = 0; i < count; ++i) {
    const std::size_t at = bounds_end + record * i;
    if (at + record > operand.size()) break;
    row->flags[i] = get_u16(operand.data() + at);
  }
}

// Moves every boundary of the row so that the first cell's text begins at
// left.
void set_left(table_row_props *row, int32_t left) {
  if (row->bounds.empty()) return;
  const int32_t shift = left - (row->bounds[0] + row->gap_half);
  for (int32_t &b : row->bounds) b += shift;
}

}  // namespace

void apply_table_sprms(std::span<const unsigned char> grpprl, bool word97, table_row_props *row) {
  sprm_reader reader(grpprl, word97);
  for (sprm s; reader.next(&s);) {
    switch (word97 ? s.op : word97_number(s.op)) {
      case SPRM_DEF_TABLE: read_definition(s.operand, word97, row); break;
      case SPRM_LEFT: set_left(row, operand_s16(s)); break;
      case SPRM_GAP_HALF:
        if (!row->bounds.empty()) row->bounds[0] += row->gap_half - operand_s16(s);
        row->gap_half = operand_s16(s);
        break;
      case SPRM_HEADER: row->header = !s.operand.empty() && s.operand[0] != 0; break;
      default: break;
    }
  }
}
