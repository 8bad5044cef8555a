#include "util/translate.h"

void translate_into(std::string *out, const char *text, const subst_map &map) {
  const char *run = text;
  const char *p = text;
  for (; *p != '\0'; ++p) {
    unsigned char code = static_cast<unsigned char>(*p);
    const char *replacement = map.replacement(code);
    if (replacement == nullptr) continue;
    out->append(run, p - run);
    out->append(replacement, map.length(code));
    run = p + 1;
  }
  out->append(run, p - run);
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
