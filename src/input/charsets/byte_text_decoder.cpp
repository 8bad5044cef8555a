/*
 * Decodes each byte as Windows-1252: ASCII bytes are copied as they are, and other bytes pass
 * through unicode_from_cp1252 into UTF-8.
 */
#include "input/charsets/byte_text_decoder.h"

#include "input/charsets/cp1252.h"
#include "input/base/utf8_append.h"

size_t cp1252_text_decoder::decode(const unsigned char *text, size_t count, uint32_t, char *out) {
  size_t produced = 0;
  for (size_t i = 0; i < count; ++i) {
    unsigned char b = text[i];
    if (b < 0x80) {
      out[produced++] = static_cast<char>(b);
    } else {
      produced += put_utf8(unicode_from_cp1252(b), out + produced);
    }
  }
  return produced;
}
