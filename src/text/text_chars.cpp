#include "text/text_chars.h"

// The layout codes (the tab, hyphens, spaces, the DEL mark) apply in every encoding;
// the typographic characters and letters only where 8-bit output has no
// better way to write them.
constexpr char_subst text_chars[text_chars_count] = {
    {0x09, " "},                   // tab: a space where nothing lays it out
    {0x1E, "-"},                   // non-breaking hyphen
    {0x1F, ""},                    // optional hyphen: removed
    {0x7F, ""},                    // DEL: removed
    {0xA0, " "},                   // no-break space
    {0xA9, "(c)", SUBST_8BIT},     // copyright sign
    {0xAB, "<<", SUBST_8BIT},      // left guillemet
    {0xAE, "(R)", SUBST_8BIT},     // registered sign
    {0xBB, ">>", SUBST_8BIT},      // right guillemet
    {0xC4, "\x8e", SUBST_8BIT},    // A with diaeresis
    {0xD6, "\x99", SUBST_8BIT},    // O with diaeresis
    {0xDC, "\x9a", SUBST_8BIT},    // U with diaeresis
    {0xDF, "\xe1", SUBST_8BIT},    // sharp s
    {0xE4, "\x84", SUBST_8BIT},    // a with diaeresis
    {0xF6, "\x94", SUBST_8BIT},    // o with diaeresis
    {0xFC, "\x81", SUBST_8BIT},    // u with diaeresis
    {0x2013, "-", SUBST_8BIT},     // en dash
    {0x2014, "-", SUBST_8BIT},     // em dash
    {0x2018, "`", SUBST_8BIT},     // left single quotation mark
    {0x2019, "'", SUBST_8BIT},     // right single quotation mark
    {0x201C, "\"", SUBST_8BIT},    // left double quotation mark
    {0x201D, "\"", SUBST_8BIT},    // right double quotation mark
    {0x2022, "o", SUBST_8BIT},     // bullet
    {0x2026, "...", SUBST_8BIT},   // horizontal ellipsis
    {0x2122, "(tm)", SUBST_8BIT},  // trade mark sign
    {0x2264, "<=", SUBST_8BIT},    // less-than or equal
    {0x2265, ">=", SUBST_8BIT},    // greater-than or equal
    // The bullets of the symbol fonts, as the bullet reads.
    {0x25AA, "o", SUBST_8BIT},     // black small square
    {0x25C6, "o", SUBST_8BIT},     // black diamond
    {0x25FC, "o", SUBST_8BIT},     // black medium square
    {0x2666, "o", SUBST_8BIT},     // black diamond suit
    {0x26AB, "o", SUBST_8BIT},     // medium black circle
    {0x2713, "v", SUBST_8BIT},     // check mark
    {0x2751, "o", SUBST_8BIT},     // lower right shadowed white square
    {0x2756, "o", SUBST_8BIT},     // black diamond minus white X
    {0x2B29, "o", SUBST_8BIT},     // black small diamond
    {0x2B9A, ">", SUBST_8BIT},     // three-d top-lighted rightwards equilateral arrowhead
};

constinit const subst_map text_char_map(text_chars, text_chars_count);
constinit const subst_map text_paragraph_map(text_chars + 1, text_chars_count - 1);

static_assert(codes_ascend(text_chars, text_chars_count), "text_chars codes must strictly ascend");
static_assert(text_chars[0].code == 0x09, "text_paragraph_map leaves out the first entry, the tab's");
