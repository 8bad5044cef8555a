// Character substitution: each back-end spells the document's characters
// in its own notation through a sorted table of replacements, and writes
// them in the output encoding.
#pragma once

#include <string>

#include "util/output_encoding.h"

// When a table entry applies.
enum subst_use : unsigned char {
  SUBST_ALWAYS,  // in every output encoding: markup, layout, and spellings
                 // of characters the output cannot carry as themselves
  SUBST_8BIT,    // in 8-bit output only; UTF-8 output writes the character
};

// One entry of a substitution table; tables are sorted by strictly
// ascending code. A null replacement copies the character unchanged.
struct char_subst {
  char32_t code;
  const char *replacement;
  subst_use use = SUBST_ALWAYS;
};

// The entry for code found by binary search over the count entries of
// table, or null. An entry out of order may be missed.
constexpr const char_subst *find_entry(char32_t code, const char_subst *table, int count) {
  int low = 0;
  int high = count - 1;
  while (high >= low) {
    int middle = (low + high) / 2;
    if (table[middle].code == code) return &table[middle];
    if (table[middle].code < code) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return nullptr;
}

// The replacement for code in the given output encoding, or null when the
// table has none that applies.
constexpr const char *find_replacement(char32_t code, const char_subst *table, int count,
                                       output_encoding encoding = ENCODING_8BIT) {
  const char_subst *entry = find_entry(code, table, count);
  if (entry == nullptr) return nullptr;
  if (entry->use == SUBST_8BIT && encoding != ENCODING_8BIT) return nullptr;
  return entry->replacement;
}

// A table made ready for translating: the outcome of find_replacement for
// every ASCII code in both encodings, worked out once, so that translating
// costs one look-up an ASCII character; other characters are looked up in
// the table as they come. The constructor is constexpr: a map of a constant
// table is built by the compiler.
class subst_map {
 public:
  // How the output spells a character c beyond ASCII that has no
  // replacement, given its UTF-8 bytes: true after appending a spelling of
  // its own to *out, false to leave the character to the encoding.
  using spelling = bool (*)(std::string *out, char32_t c, const char *bytes, int length);

  // spell (null: none) spells the characters that UTF-8 output cannot write
  // as themselves; spell_missing (null: none) those that the character set
  // of 8-bit output lacks, which are written "?" and counted otherwise.
  constexpr subst_map(const char_subst *table, int count, spelling spell = nullptr,
                      spelling spell_missing = nullptr)
      : table_(table), count_(count), spell_(spell), spell_missing_(spell_missing) {
    for (int e = 0; e < 2; ++e) {
      for (int code = 0; code < 256; ++code) {
        const char *r = code < 0x80 ? find_replacement(static_cast<char32_t>(code), table, count,
                                                       static_cast<output_encoding>(e))
                                    : nullptr;
        ascii_[e].replacement[code] = r;
        ascii_[e].length[code] = r == nullptr ? 0 : static_cast<int>(std::char_traits<char>::length(r));
        // Bytes from 0x80 begin or continue a longer character: never kept.
        ascii_[e].kept[code] = code < 0x80 && r == nullptr ? 0xFF : 0;
        if (r != nullptr && code >= 0x20 && code < 0x7F) {
          if (ascii_[e].printable_count < max_printable)
            ascii_[e].printable[ascii_[e].printable_count] = static_cast<unsigned char>(code);
          ++ascii_[e].printable_count;
        }
      }
    }
  }

  // The replacement for the ASCII code in encoding, or null when code is
  // copied unchanged.
  const char *replacement(unsigned char code, output_encoding encoding) const {
    return ascii_[encoding].replacement[code];
  }
  // The length of that replacement (0 when there is none).
  int length(unsigned char code, output_encoding encoding) const {
    return ascii_[encoding].length[code];
  }
  // The number of bytes from p on (up to end) that are, from the first, ASCII
  // without a replacement in encoding, as far as eight at a time find them:
  // the bytes after them are left to a closer look, and the next may be one
  // of them too. Keeps long plain stretches cheap.
  size_t kept_run(const unsigned char *p, const unsigned char *end,
                  output_encoding encoding) const;
  // Appends the character c from beyond ASCII to *out as encoding writes
  // it: its replacement when one applies; in UTF-8 the character itself
  // (length bytes at bytes) unless the map's spelling takes it; in 8-bit
  // output the byte of charset, else the map's spelling of a missing
  // character, else (for a set loaded by name) an ASCII replacement for
  // 8-bit output, else "?", counted with count_unwritable.
  void add_other(std::string *out, char32_t c, const char *bytes, int length,
                 output_encoding encoding, const byte_charset &charset) const;

 private:
  // The printable ASCII codes with a replacement that a map may have and
  // still be scanned a word at a time (each costs a test a word).
  static constexpr int max_printable = 4;

  struct ascii_plane {
    const char *replacement[256] = {};
    int length[256] = {};
    unsigned char kept[256] = {};  // 0xFF where an ASCII code has no replacement, else 0
    int printable_count = 0;       // printable codes (0x20 to 0x7E) with a replacement
    unsigned char printable[max_printable] = {};  // the first of them
  };

  // Appends c, which the 8-bit character set lacks, as add_other does;
  // replacement is the table's spelling for 8-bit output, if any.
  void add_missing(std::string *out, char32_t c, const char *bytes, int length,
                   const char *replacement) const;

  const char_subst *table_;
  int count_;
  spelling spell_;
  spelling spell_missing_;
  ascii_plane ascii_[2];  // by output_encoding
};

// Appends text (UTF-8) to *out in the current output encoding, with every
// character that has a replacement in map replaced by it.
void translate_into(std::string *out, const char *text, const subst_map &map);
// The same for the length bytes at text.
void translate_into(std::string *out, const char *text, size_t length, const subst_map &map);

// Appends text, written in the output encoding already, to *out with every
// ASCII character that has a replacement in map replaced by it; all other
// bytes are copied as they are. For a second escape over escaped text.
void rewrite_into(std::string *out, const char *text, const subst_map &map);

// A map without replacements: translating through it writes the characters
// in the output encoding and changes nothing else.
extern const subst_map plain_char_map;

// True when the count entries of table have strictly ascending codes, as
// the binary search needs; every character table asserts it.
constexpr bool codes_ascend(const char_subst *table, int count) {
  for (int i = 1; i < count; ++i)
    if (table[i - 1].code >= table[i].code) return false;
  return true;
}
