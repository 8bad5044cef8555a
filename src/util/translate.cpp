#include "util/translate.h"

#include <bit>
#include <cstdint>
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

size_t subst_map::kept_run(const unsigned char *p, const unsigned char *end,
                           output_encoding encoding) const {
  const ascii_plane &plane = ascii_[encoding];
  const unsigned char *start = p;
  if (std::endian::native == std::endian::little && plane.printable_count <= max_printable) {
    // Eight bytes are tested as one word: a byte is marked when it is from
    // 0x80 on (its top bit), 0x7F (plus one, it reaches the top bit), below
    // 0x20 (plus 0x60, it stays below the top bit) or equal to a printable
    // code with a replacement (XORed with the code it is zero: less one, it
    // borrows). A carry or borrow marks only bytes above a marked one, so
    // the lowest mark, the first byte in memory, is right; a control byte
    // without a replacement is marked too, and the closer look keeps it.
    constexpr uint64_t ones = 0x0101010101010101u, tops = ones * 0x80;
    auto marked = [&plane](const unsigned char *at) {
      uint64_t x;
      std::memcpy(&x, at, sizeof x);
      uint64_t marks = x | (x + ones) | ~(x + ones * 0x60);
      for (int k = 0; k < plane.printable_count; ++k) {
        uint64_t same = x ^ (ones * plane.printable[k]);
        marks |= (same - ones) & ~same;
      }
      return marks & tops;
    };
    // Sixteen bytes a step, with one test for the sixteen.
    for (; end - p >= 16; p += 16) {
      uint64_t first = marked(p), second = marked(p + 8);
      if ((first | second) == 0) continue;
      size_t kept = first != 0 ? std::countr_zero(first) / 8 : 8 + std::countr_zero(second) / 8;
      return static_cast<size_t>(p - start) + kept;
    }
    if (end - p >= 8) {
      uint64_t marks = marked(p);
      if (marks != 0) return static_cast<size_t>(p - start) + std::countr_zero(marks) / 8;
      p += 8;
    }
    return static_cast<size_t>(p - start);
  }
  // Else the kept marks of eight bytes (all bits set, or none) AND to all
  // bits set only when each is kept.
  for (; end - p >= 8; p += 8) {
    unsigned char all = 0xFF;
    for (int k = 0; k < 8; ++k) all &= plane.kept[p[k]];
    if (all != 0xFF) break;
  }
  return static_cast<size_t>(p - start);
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
    p += map.kept_run(p, end, encoding);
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
