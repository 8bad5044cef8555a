/*
 * Matches the stream's first five bytes against a table of prefixes, the first match winning, and
 * rewinds the stream before and after reading.
 */
#include "input/filter/foreign_format.h"

#include <cstring>

namespace {

struct signature {
  const char *bytes;
  size_t length;
  foreign_format format;
};

const signature signatures[] = {
    {"{\\rtf", 5, FOREIGN_RTF},
    {"PK\x03\x04", 4, FOREIGN_ZIP},
    {"%PDF-", 5, FOREIGN_PDF},
};

}  // namespace

foreign_format foreign_format_of(std::istream &source) {
  char head[5];
  source.clear();
  source.seekg(0);
  source.read(head, sizeof head);
  size_t got = static_cast<size_t>(source.gcount());
  // A read shorter than five bytes sets failbit, and with it set the seekg that follows would do
  // nothing.
  source.clear();
  source.seekg(0);
  for (const signature &s : signatures)
    if (got >= s.length && std::memcmp(head, s.bytes, s.length) == 0) return s.format;
  return FOREIGN_NONE;
}
