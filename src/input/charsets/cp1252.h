// Windows-1252, the 8-bit character set of Word's compressed text and of
// raw and filtered documents, read into Unicode.
#pragma once

// The character that the Windows-1252 byte b stands for. The positions that
// Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the
// C1 control of the same value, so that no byte is lost.
char32_t unicode_from_cp1252(unsigned char b);

// The character that the byte b of an 8-bit document read raw or through
// the text filter stands for: Windows-1252, except that 0xA3 and 0xB3 are
// the less-or-equal and greater-or-equal signs that Word's symbol font
// keeps there.
char32_t unicode_from_eight_bit(unsigned char b);
