#include "util/translate.h"

#include <cstring>

void translate_into(std::string *out, const char *text, const subst_map &map) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  const unsigned char *end = p + std::strlen(text);
  const char *run = text;  // the characters not yet appended start here
  // Room for the text at once: a long text is not copied as its storage grows.
  out->reserve(out->size() + (end - p));
  for (;;) {
    while (end - p >= 8 && map.eight_kept(p)) p += 8;
    while (p < end && map.replacement(*p) == nullptr) ++p;
    if (p == end) break;
    const char *here = reinterpret_cast<const char *>(p);
    out->append(run, here - run);
    out->append(map.replacement(*p), map.length(*p));
    run = here + 1;
    ++p;
  }
  out->append(run, reinterpret_cast<const char *>(end) - run);
}

tblock *translate_chars(const char *text, const subst_map &map) {
  std::string translated;
  translate_into(&translated, text, map);
  tblock *block = new tblock;
  block->add_text(translated.data(), static_cast<int>(translated.size()));
  return block;
}

tblock *translate_chars(const char *text, const char_subst *table, int count) {
  return translate_chars(text, subst_map(table, count));
}
