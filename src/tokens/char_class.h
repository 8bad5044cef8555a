// The classes of the document's byte values: which bytes are plain text and
// which control code each of Word's control characters stands for. The
// table ignores the locale, so every system reads a document the same way.
#pragma once

// Control code numbers, combined with CC_FLAG in what read_code returns.
enum {
  CC_PARAGRAPH = 0,    // paragraph mark (13, and 10)
  CC_CELL = 1,         // cell mark (7 not followed by 7)
  CC_ROW = 2,          // last cell mark of a row and the row mark (7 7)
  CC_FIELD_BEGIN = 3,  // field begin (19)
  CC_FIELD_END = 4,    // field end (21)
  CC_CONTROL = 5,      // any other control character: dropped
  CC_LINE_BREAK = 6,   // line break within a paragraph (11)
  CC_END = 7,          // never a control code: the terminator at end of input
  CC_PAGE_BREAK = 8,   // page break (12)
  CC_NOTE_MARK = 9,    // note reference mark (2)
  CC_FIELD_SEP = 10,   // field separator (20): the instruction ends, the result begins
  CC_GROUP = 11,       // group mark (29): opens a group heading where the
                       // stream has them, else dropped like CC_CONTROL
  CC_MARK = 12,        // opens or closes a paragraph mark (15); dropped in a
                       // text without marks
  CC_TAB = 13,         // tab (9): separates words; kept in text, a space in a
                       // field instruction
  CC_PICTURE = 14      // never a control code: a picture's place in a unit
};

// Marks a control code; above every byte value.
constexpr int CC_FLAG = 0x20000;

// The class of a plain text byte (32 to 255) in char_class. All bits set:
// no code number has them all, which lets a reader test several bytes at
// once by ANDing their classes.
constexpr unsigned char CLASS_TEXT = 0xff;

// For each byte value: CLASS_TEXT, or the code number of the control code it
// stands for. Only 7 has CC_CELL: whether it ends a row depends on the byte
// after it. Index with the unsigned byte value.
extern const unsigned char char_class[256];
