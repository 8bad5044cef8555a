#include "input/properties/character_runs.h"

#include "input/base/byte_order.h"
#include "input/properties/sprm_reader.h"

namespace {

// What a sprm sets.
enum class char_field { ftc, ftc_east, ftc_other, lid, charset, vanish, deleted, caps,
                        small_caps, special, plain, symbol, word6_symbol };

struct char_sprm {
  uint16_t op;
  char_field field;
};

// The sprms of the font (Word 97: of ASCII text, sprmCRgFtc0) and of the
// character style (sprmCIstd).
const uint16_t word97_ftc = 0x4A4F, word6_ftc = 93;
const uint16_t word97_istd = 0x4A30, word6_istd = 80;

// The character sprms read, by generation.
const char_sprm word97_sprms[] = {
    {word97_ftc, char_field::ftc},        {0x4A50, char_field::ftc_east},
    {0x4A51, char_field::ftc_other},  {0x4A41, char_field::lid},
    {0x486D, char_field::lid},        {0x4873, char_field::lid},
    {0xEA08, char_field::charset},    {0x083C, char_field::vanish},
    {0x0800, char_field::deleted},    {0x083B, char_field::caps},
    {0x083A, char_field::small_caps}, {0x0855, char_field::special},
    {0x2A33, char_field::plain},      {0x6A09, char_field::symbol},
};
const char_sprm word6_sprms[] = {
    {word6_ftc, char_field::ftc},  {97, char_field::lid},       {73, char_field::charset},
    {92, char_field::vanish},      {65, char_field::deleted},   {91, char_field::caps},
    {90, char_field::small_caps},  {117, char_field::special},  {83, char_field::plain},
    {74, char_field::word6_symbol},
};

// The new value of a flag whose value before the grpprl was before.
bool toggle(bool before, unsigned char operand) {
  if (operand == 0x80) return before;
  if (operand == 0x81) return !before;
  return operand != 0;
}

// The flag that field names, or null for a field that is no flag.
bool char_properties::*flag_of(char_field field) {
  switch (field) {
    case char_field::vanish: return &char_properties::vanish;
    case char_field::deleted: return &char_properties::deleted;
    case char_field::caps: return &char_properties::caps;
    case char_field::small_caps: return &char_properties::small_caps;
    case char_field::special: return &char_properties::special;
    default: return nullptr;
  }
}

void apply(char_field field, std::span<const unsigned char> operand,
           const char_properties &before, const char_properties &base, char_properties *props) {
  if (field == char_field::plain) {
    bool special = props->special;
    *props = base;
    props->special = special;
    return;
  }
  if (operand.empty()) return;
  if (bool char_properties::*flag = flag_of(field)) {
    props->*flag = toggle(before.*flag, operand[0]);
    return;
  }
  if (field == char_field::charset) {
    // A flag byte, then the character set in the low byte of a u16.
    props->has_charset = operand[0] != 0 && operand.size() >= 2;
    if (props->has_charset) props->charset = operand[1];
    return;
  }
  if (field == char_field::symbol || field == char_field::word6_symbol) {
    // The font, then the character in it: Word 97 a u16, Word 6/95 a byte
    // after the operand's length.
    const bool word6 = field == char_field::word6_symbol;
    props->has_symbol = operand.size() >= 4;
    if (props->has_symbol) {
      props->symbol_ftc = get_u16(operand.data() + (word6 ? 1 : 0));
      props->symbol_char = word6 ? operand[3] : get_u16(operand.data() + 2);
    }
    return;
  }
  if (operand.size() < 2) return;
  uint16_t value = get_u16(operand.data());
  if (field == char_field::ftc) props->ftc = value;
  else if (field == char_field::ftc_east) props->ftc_east = value;
  else if (field == char_field::ftc_other) props->ftc_other = value;
  else props->lid = value;
}

}  // namespace

void apply_character_sprms(std::span<const unsigned char> grpprl, bool word97,
                           const char_properties &base, char_properties *props) {
  const std::span<const char_sprm> known =
      word97 ? std::span<const char_sprm>(word97_sprms) : std::span<const char_sprm>(word6_sprms);
  const char_properties before = *props;
  sprm_reader reader(grpprl, word97);
  for (sprm s; reader.next(&s);) {
    for (const char_sprm &k : known) {
      if (k.op != s.op) continue;
      apply(k.field, s.operand, before, base, props);
      break;
    }
  }
}

void read_run_font(std::span<const unsigned char> grpprl, bool word97, uint16_t *ftc,
                   uint16_t *istd) {
  const uint16_t font_op = word97 ? word97_ftc : word6_ftc;
  const uint16_t style_op = word97 ? word97_istd : word6_istd;
  sprm_reader reader(grpprl, word97);
  for (sprm s; reader.next(&s);) {
    if (s.operand.size() < 2) continue;
    if (s.op == font_op) *ftc = get_u16(s.operand.data());
    else if (s.op == style_op) *istd = get_u16(s.operand.data());
  }
}
