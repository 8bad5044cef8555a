#include "input/charsets/code_pages.h"

namespace {

struct charset_page {
  uint8_t chs;
  uint16_t code_page;
};

const charset_page charset_pages[] = {
    {0, 1252},   {2, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361},
    {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
    {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
};

// A language (the low ten bits of a language id) and its code page; a
// sublanguage that differs follows in language_variants.
struct language_page {
  uint16_t language;
  uint16_t code_page;
};

const language_page language_pages[] = {
    {0x01, 1256}, {0x02, 1251}, {0x04, 936},  {0x05, 1250}, {0x08, 1253}, {0x0D, 1255},
    {0x0E, 1250}, {0x11, 932},  {0x12, 949},  {0x15, 1250}, {0x18, 1250}, {0x19, 1251},
    {0x1A, 1250}, {0x1B, 1250}, {0x1C, 1250}, {0x1E, 874},  {0x1F, 1254}, {0x20, 1256},
    {0x22, 1251}, {0x23, 1251}, {0x24, 1250}, {0x25, 1257}, {0x26, 1257}, {0x27, 1257},
    {0x29, 1256}, {0x2A, 1258}, {0x2C, 1254}, {0x2F, 1251}, {0x3D, 1255}, {0x3F, 1251},
    {0x40, 1251}, {0x43, 1254}, {0x44, 1251}, {0x50, 1251}, {0x8C, 1256},
};

// Whole language ids whose code page differs from their language's.
const language_page language_variants[] = {
    {0x0404, 950},  {0x0C04, 950},  {0x1404, 950},   // Chinese: Taiwan, Hong Kong, Macao
    {0x0C1A, 1251}, {0x1C1A, 1251},                  // Serbian, Bosnian Serbian: Cyrillic
    {0x082C, 1251}, {0x0843, 1251},                  // Azeri, Uzbek: Cyrillic
};

}  // namespace

unsigned code_page_of_charset(unsigned chs) {
  for (const charset_page &c : charset_pages)
    if (c.chs == chs) return c.code_page;
  return 0;
}

unsigned code_page_of_language(uint16_t lid) {
  for (const language_page &v : language_variants)
    if (v.language == lid) return v.code_page;
  for (const language_page &l : language_pages)
    if (l.language == (lid & 0x3FF)) return l.code_page;
  return 1252;
}
