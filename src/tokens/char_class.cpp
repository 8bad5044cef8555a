/*
 * Defines char_class, the byte-to-class lookup declared in the header, as a 256-entry table laid
 * out sixteen entries per row, one row per high nibble. The two-letter aliases keep each row
 * readable. Every byte from row 2 on maps to CLASS_TEXT, while rows 0 and 1 give each byte its
 * control code number, CC_CONTROL for the rest.
 */
#include "tokens/char_class.h"

namespace {

// Each alias narrows a CC_ enum value to unsigned char, so every initializer in the table already
// has the element type.
constexpr unsigned char PA = CC_PARAGRAPH;
constexpr unsigned char CE = CC_CELL;
constexpr unsigned char FB = CC_FIELD_BEGIN;
constexpr unsigned char FE = CC_FIELD_END;
constexpr unsigned char FS = CC_FIELD_SEP;
constexpr unsigned char CT = CC_CONTROL;
constexpr unsigned char LB = CC_LINE_BREAK;
constexpr unsigned char PB = CC_PAGE_BREAK;
constexpr unsigned char NM = CC_NOTE_MARK;
constexpr unsigned char GR = CC_GROUP;
constexpr unsigned char MK = CC_MARK;
constexpr unsigned char TB = CC_TAB;
constexpr unsigned char TX = CLASS_TEXT;

}  // namespace

// No entry holds CC_ROW, CC_END or CC_PICTURE, because no single byte decides those classes.
const unsigned char char_class[256] = {
    /*      0   1   2   3   4   5   6   7   8   9   a   b   c   d   e   f */
    /* 0 */ CT, CT, NM, CT, CT, CT, CT, CE, CT, TB, PA, LB, PB, PA, CT, MK,
    /* 1 */ CT, CT, CT, FB, FS, FE, CT, CT, CT, CT, CT, CT, CT, GR, CT, CT,
    /* 2 */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* 3 */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* 4 */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* 5 */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* 6 */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* 7 */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* 8 */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* 9 */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* a */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* b */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* c */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* d */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* e */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
    /* f */ TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX, TX,
};
