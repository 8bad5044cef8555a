#include "input/properties/sprm_reader.h"

#include <array>

#include "input/base/byte_order.h"

namespace {

// Operand sizes of Word 6/95 sprms that are not a plain count of bytes.
enum : int8_t {
  W6_UNKNOWN = -1,
  W6_COUNTED = -2,      // a length byte, then that many bytes
  W6_WORD_COUNTED = -3, // a u16 length cb: cb + 1 operand bytes (table definition)
  W6_TABS = -4,         // tab changes: a length byte; 255 announces counted lists
};

struct size_range {
  uint8_t first, last;
  int8_t size;
};

// The Word 6/95 sprms whose operand size is known.
constexpr size_range word6_ranges[] = {
    {0, 0, 0},     {2, 2, 2},     {3, 3, W6_COUNTED}, {4, 11, 1},   {12, 12, W6_COUNTED},
    {13, 14, 1},   {15, 15, W6_COUNTED}, {16, 19, 2}, {20, 20, 4},  {21, 22, 2},
    {23, 23, W6_TABS}, {24, 25, 1}, {26, 28, 2},  {29, 29, 1},   {30, 36, 2},
    {37, 37, 1},   {38, 43, 2},   {44, 44, 1},   {45, 49, 2},   {50, 51, 1},
    {52, 52, 0},   {64, 64, W6_COUNTED}, {65, 67, 1}, {68, 68, W6_COUNTED}, {69, 69, 2},
    {70, 70, 4},   {71, 71, 1},   {72, 72, 2},   {73, 73, 3},   {74, 74, W6_COUNTED},
    {75, 75, 1},   {77, 77, W6_COUNTED}, {79, 79, W6_COUNTED}, {80, 80, 2},
    {81, 82, W6_COUNTED}, {83, 83, 0}, {85, 92, 1}, {93, 93, 2}, {94, 94, 1},
    {95, 95, 3},   {96, 97, 2},   {98, 98, 1},   {99, 99, 2},   {100, 100, 1},
    {101, 101, 2}, {102, 102, 1}, {103, 103, W6_COUNTED}, {104, 104, 1}, {107, 107, 2},
    {108, 108, W6_COUNTED}, {109, 110, 2}, {111, 116, W6_COUNTED}, {117, 119, 1},
    {121, 124, 2}, {131, 132, 1}, {133, 133, W6_COUNTED}, {136, 137, 3}, {138, 139, 1},
    {140, 141, 2}, {142, 143, 1}, {144, 145, 2}, {146, 147, 1}, {148, 149, 2},
    {150, 153, 1}, {154, 157, 2}, {158, 159, 1}, {160, 161, 2}, {162, 162, 1},
    {163, 163, 0}, {164, 171, 2}, {179, 179, W6_COUNTED}, {181, 181, W6_COUNTED},
    {182, 184, 2}, {185, 186, 1}, {187, 187, 12}, {188, 188, W6_COUNTED},
    {189, 189, 2}, {190, 190, W6_WORD_COUNTED}, {191, 191, W6_COUNTED}, {192, 192, 4},
    {193, 193, 5}, {194, 194, 4}, {195, 195, 2}, {196, 196, 4}, {197, 198, 2},
    {199, 199, 5}, {200, 200, 4}, {207, 207, W6_COUNTED},
};

constexpr std::array<int8_t, 256> make_word6_sizes() {
  std::array<int8_t, 256> sizes{};
  for (int8_t &s : sizes) s = W6_UNKNOWN;
  for (const size_range &r : word6_ranges)
    for (int op = r.first; op <= r.last; ++op) sizes[op] = r.size;
  return sizes;
}

constexpr std::array<int8_t, 256> word6_sizes = make_word6_sizes();

// Word 97 operand sizes by the opcode's top three bits; -1 counted.
constexpr int8_t word97_sizes[8] = {1, 1, 2, 4, 2, 2, -1, 3};

const uint16_t sprm_t_def_table = 0xD608;
const uint16_t sprm_p_chg_tabs = 0xC615;

}  // namespace

long sprm_reader::operand_size(uint16_t op, size_t pos, size_t op_size) const {
  size_t at = pos + op_size;  // the operand's first byte
  size_t left = grpprl_.size() - at;
  int kind;
  if (word97_) {
    if (op < 0x0800) return -1;
    if (op == sprm_t_def_table) kind = W6_WORD_COUNTED;
    else if (op == sprm_p_chg_tabs) kind = W6_TABS;
    else kind = word97_sizes[op >> 13] < 0 ? int{W6_COUNTED} : word97_sizes[op >> 13];
  } else {
    kind = word6_sizes[op];
  }
  if (kind >= 0) return kind;
  if (kind == W6_UNKNOWN || left < 1) return -1;
  const unsigned char *p = grpprl_.data() + at;
  if (kind == W6_COUNTED) return 1 + long{p[0]};
  if (kind == W6_WORD_COUNTED) return left < 2 ? -1 : long{get_u16(p)} + 1;
  // Tab changes: with 255, a count of deleted tabs (4 bytes each) and one of
  // added tabs (3 bytes each) follow.
  if (p[0] != 255) return 1 + long{p[0]};
  if (left < 2) return -1;
  size_t deleted = p[1];
  size_t added_at = 2 + 4 * deleted;
  if (left <= added_at) return -1;
  return static_cast<long>(added_at + 1 + 3 * size_t{p[added_at]});
}

bool sprm_reader::next(sprm *out) {
  size_t op_size = word97_ ? 2 : 1;
  if (grpprl_.size() - pos_ < op_size) return false;
  const unsigned char *p = grpprl_.data() + pos_;
  uint16_t op = word97_ ? get_u16(p) : p[0];
  long size = operand_size(op, pos_, op_size);
  if (size < 0 || static_cast<size_t>(size) > grpprl_.size() - pos_ - op_size) {
    pos_ = grpprl_.size();
    return false;
  }
  out->op = op;
  out->operand = grpprl_.subspan(pos_ + op_size, static_cast<size_t>(size));
  pos_ += op_size + static_cast<size_t>(size);
  return true;
}
