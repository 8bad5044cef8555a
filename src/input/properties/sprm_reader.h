// Walks a grpprl, the list of property modifiers (sprms) that Word stores
// for a run of characters, a paragraph or a style: in Word 97 and later each
// sprm has a two-byte opcode that tells its operand's size; in Word 6/95 a
// one-byte opcode whose size only a table knows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// One property modifier: its opcode and its operand's bytes.
struct sprm {
  uint16_t op = 0;
  std::span<const unsigned char> operand;
};

class sprm_reader {
 public:
  // Reads the sprms of grpprl, Word 97 opcodes when word97, else Word 6/95.
  sprm_reader(std::span<const unsigned char> grpprl, bool word97)
      : grpprl_(grpprl), word97_(word97) {}

  // Sets *out to the next sprm; false at the end, at a sprm that does not
  // fit in what is left, and at an opcode whose size is unknown (below
  // 0x0800 in Word 97; outside the table in Word 6/95), after which nothing
  // more can be read.
  bool next(sprm *out);

 private:
  // The operand size of the sprm at pos with opcode op and opcode size
  // op_size, or -1 when it cannot be known.
  long operand_size(uint16_t op, size_t pos, size_t op_size) const;

  std::span<const unsigned char> grpprl_;
  bool word97_;
  size_t pos_ = 0;
};
