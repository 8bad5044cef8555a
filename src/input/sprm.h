// Walking a Word 97 property modifier list (a grpprl): a sequence of
// single property modifiers (sprms), each a u16 operation code followed by
// an operand whose size the code tells.
#pragma once

#include <cstddef>
#include <cstdint>

// One sprm of a grpprl: its code and its operand.
struct sprm {
  uint16_t code = 0;
  const unsigned char *operand = nullptr;
  size_t size = 0;  // bytes of the operand

  // The operand's first byte, u16 or u32 as an unsigned number; 0 when the
  // operand is shorter.
  uint32_t operand_byte() const { return size >= 1 ? operand[0] : 0; }
  uint32_t operand_u16() const;
  uint32_t operand_u32() const;
};

// Reads the sprms of the Word 97 grpprl at data, len bytes, one at a time.
// Every operand lies inside the grpprl: a sprm that does not fit, or a code
// below 0x0800 (which no valid sprm has), ends the walk.
class sprm_walker {
 public:
  sprm_walker(const unsigned char *data, size_t len) : data_(data), len_(len) {}

  // Fills *out with the next sprm; false at the end of the grpprl.
  bool next(sprm *out);

 private:
  const unsigned char *data_;
  size_t len_;
  size_t at_ = 0;
};
