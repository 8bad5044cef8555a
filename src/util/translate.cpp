#include "util/translate.h"

#include <cstring>

#include "util/utf8.h"

namespace {

bool is_ascii(const char *text) {
  for (; *text != '\0'; ++text) {
    if (static_cast<unsigned char>(*text) >= 0x80) return false;
  }
  return true;
}

}  // namespace

void subst_map::add_other(std::string *out, char32_t c, const char *bytes, int length,
                          output_encoding encoding, const byte_charset &charset) const {
  const char_subst *entry = find_entry(c, table_, count_);
  const char *r = entry != nullptr ? entry->replacement : nullptr;
  if (r != nullptr && (entry->use == SUBST_ALWAYS ||
                       (encoding == ENCODING_8BIT && charset.builtin()))) {
    out->append(r);
  } else if (encoding == ENCODING_UTF8) {
    // A malformed byte, read as U+FFFD, is written as that character.
    if (length == 1) {
      bytes = "\xEF\xBF\xBD";
      length = 3;
    }
    if (spell_ == nullptr || !spell_(out, c, bytes, length)) out->append(bytes, length);
  } else if (unsigned char b = charset.byte(c)) {
    out->push_back(static_cast<char>(b));
  } else {
    add_missing(out, c, bytes, length, r);
  }
}

void subst_map::add_missing(std::string *out, char32_t c, const char *bytes, int length,
                            const char *replacement) const {
  if (spell_missing_ != nullptr && spell_missing_(out, c, bytes, length)) return;
  if (replacement != nullptr && is_ascii(replacement)) {
    out->append(replacement);
    return;
  }
  out->push_back('?');
  count_unwritable();
}

constinit const subst_map plain_char_map(nullptr, 0);

namespace {

// Appends the length bytes at text to *out with the ASCII characters that
// have a replacement in map replaced; the other characters are written in
// the output encoding when encode is set (text is UTF-8), else copied byte
// for byte (text is written already).
void substitute(std::string *out, const char *text, size_t length, const subst_map &map,
                bool encode) {
  const output_encoding encoding = current_output_encoding();
  const byte_charset &charset = current_charset();
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  const unsigned char *end = p + length;
  const char *run = text;  // the characters not yet appended start here
  // Room for the text at once: a long text is not copied as its storage grows.
  out->reserve(out->size() + (end - p));
  for (;;) {
    while (end - p >= 8 && map.eight_kept(p, encoding)) p += 8;
    while (p < end && *p < 0x80 && map.replacement(*p, encoding) == nullptr) ++p;
    if (p == end) break;
    if (*p >= 0x80 && !encode) {
      ++p;  // the byte stays in the run that is copied
      continue;
    }
    const char *here = reinterpret_cast<const char *>(p);
    out->append(run, here - run);
    if (*p < 0x80) {
      out->append(map.replacement(*p, encoding), map.length(*p, encoding));
      ++p;
    } else {
      char32_t c;
      int taken = decode_utf8(p, end, &c);
      map.add_other(out, c, here, taken, encoding, charset);
      p += taken;
    }
    run = reinterpret_cast<const char *>(p);
  }
  out->append(run, reinterpret_cast<const char *>(end) - run);
}

}  // namespace

void translate_into(std::string *out, const char *text, const subst_map &map) {
  substitute(out, text, std::strlen(text), map, true);
}

void translate_into(std::string *out, const char *text, size_t length, const subst_map &map) {
  substitute(out, text, length, map, true);
}

void rewrite_into(std::string *out, const char *text, const subst_map &map) {
  substitute(out, text, std::strlen(text), map, false);
}
