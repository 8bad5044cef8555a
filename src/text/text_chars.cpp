#include "text/text_chars.h"

constexpr char_subst text_chars[text_chars_count] = {
    {0x1E, "-"},       // non-breaking hyphen
    {0x1F, ""},        // optional hyphen: removed
    {0x7F, ""},        // DEL: removed
    {0x85, "..."},     // horizontal ellipsis
    {0x91, "`"},       // left single quotation mark
    {0x92, "'"},       // right single quotation mark
    {0x93, "\""},      // left double quotation mark
    {0x94, "\""},      // right double quotation mark
    {0x95, "o"},       // bullet
    {0x96, "-"},       // en dash
    {0x97, "-"},       // em dash
    {0x99, "(tm)"},    // trade mark sign
    {0xA0, " "},       // no-break space
    {0xA3, "<="},      // less-than or equal (symbol font)
    {0xA9, "(c)"},     // copyright sign
    {0xAB, "<<"},      // left guillemet
    {0xAE, "(R)"},     // registered sign
    {0xB3, ">="},      // greater-than or equal (symbol font)
    {0xBB, ">>"},      // right guillemet
    {0xC4, "\x8e"},    // A with diaeresis
    {0xD6, "\x99"},    // O with diaeresis
    {0xDC, "\x9a"},    // U with diaeresis
    {0xDF, "\xe1"},    // sharp s
    {0xE4, "\x84"},    // a with diaeresis
    {0xF6, "\x94"},    // o with diaeresis
    {0xFC, "\x81"},    // u with diaeresis
};

constinit const subst_map text_char_map(text_chars, text_chars_count);

static_assert(codes_ascend(text_chars, text_chars_count), "text_chars codes must strictly ascend");
