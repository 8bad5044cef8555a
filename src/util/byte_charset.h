// A character set of one byte a character whose first 128 bytes are ASCII:
// which byte writes which character. Windows-1252 is built in; any other
// comes from the C library's iconv by name.
#pragma once

#include <string>

// How loading a character set by name went.
enum charset_status {
  CHARSET_LOADED,
  CHARSET_UNKNOWN,       // iconv knows no such name
  CHARSET_NOT_ONE_BYTE,  // a character set of several bytes a character, or
                         // one whose first 128 bytes are not ASCII
};

class byte_charset {
 public:
  // Windows-1252, named "windows-1252", with the C1 control of the same
  // value at each position it leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
  // 0x9D), so that 8-bit input read as Windows-1252 is written back byte
  // for byte.
  byte_charset();

  // Replaces this set with the one iconv knows as name, which it keeps as
  // its own name; leaves it unchanged unless that loads.
  charset_status load(const char *name);

  // The byte that writes c, or 0 when the set lacks c (c is not NUL).
  unsigned char byte(char32_t c) const;

  // Whether the two sets write every character with the same byte.
  bool same_characters(const byte_charset &other) const;

  // The name given to load, or "windows-1252".
  const char *name() const { return name_.c_str(); }

  // Whether this is the built-in Windows-1252 (no set was loaded).
  bool builtin() const { return builtin_; }

 private:
  // One character and its byte, for the search by character.
  struct coded {
    char32_t c;
    unsigned char byte;
  };

  // Sorts the characters of the upper half into by_char_.
  void index();

  std::string name_;
  bool builtin_ = true;
  char32_t upper_[128];  // the character of each byte from 0x80, 0 where none
  coded by_char_[128];   // the assigned ones in ascending order of character
  int assigned_ = 0;
};
