#include "word_formatting.h"

#include "cfb_builder.h"
#include "input/byte_order.h"

namespace {

void append_u16(std::string *s, uint16_t v) {
  s->append(2, '\0');
  put_u16(s, s->size() - 2, v);
}

void append_u32(std::string *s, uint32_t v) {
  s->append(4, '\0');
  put_u32(s, s->size() - 4, v);
}

// Appends block to *stream and points the FIB's (fc, lcb) pair at field of
// *main to it.
void place(std::string *main, std::string *stream, size_t field, const std::string &block) {
  put_u32(main, field, static_cast<uint32_t>(stream->size()));
  put_u32(main, field + 4, static_cast<uint32_t>(block.size()));
  *stream += block;
}

std::string font_table(const word_formatting &f, bool word97) {
  std::string table(word97 ? 4 : 2, '\0');
  for (const auto &[name, charset] : f.fonts)
    table += word97 ? word97_font(std::u16string(name.begin(), name.end()), charset)
                    : word6_font(name, charset);
  put_u16(&table, 0, static_cast<uint16_t>(word97 ? f.fonts.size() : table.size()));
  return table;
}

std::string style_sheet_head(const word_formatting &f) {
  std::string stsh;
  append_u16(&stsh, 14);
  stsh.append(12, '\0');
  append_u16(&stsh, f.default_ftc);
  return stsh;
}

// One page of the runs from text_at on (width bytes a character), records
// from the page's end.
std::string run_page(const word_formatting &f, uint32_t text_at, uint32_t width) {
  std::string page(512, '\0');
  size_t count = f.runs.size();
  uint32_t fc = text_at;
  put_u32(&page, 0, fc);
  size_t end = 511;
  for (size_t i = 0; i < count; ++i) {
    fc += width * f.runs[i].first;
    put_u32(&page, 4 * (i + 1), fc);
    const std::string &grpprl = f.runs[i].second;
    if (grpprl.empty()) continue;
    end = (end - grpprl.size() - 1) & ~size_t{1};
    page[end] = static_cast<char>(grpprl.size());
    page.replace(end + 1, grpprl.size(), grpprl);
    page[4 * (count + 1) + i] = static_cast<char>(end / 2);
  }
  page[511] = static_cast<char>(count);
  return page;
}

// Adds the structures, the tables to *table (*main itself in Word 6/95).
void add_formatting(std::string *main, std::string *table, const word_formatting &f,
                    bool word97) {
  const uint32_t text_at = get_u32(reinterpret_cast<const unsigned char *>(main->data()) + 0x18);
  const uint32_t width = word97 ? 2 : 1;
  put_u16(main, 0x06, f.lid);
  place(main, table, word97 ? 0x112 : 0x0D0, font_table(f, word97));
  place(main, table, word97 ? 0x0A2 : 0x060, style_sheet_head(f));
  main->resize((main->size() + 511) / 512 * 512, '\0');
  uint32_t pn = static_cast<uint32_t>(main->size() / 512);
  *main += run_page(f, text_at, width);
  std::string bins;
  uint32_t end = text_at;
  for (const auto &run : f.runs) end += width * run.first;
  append_u32(&bins, text_at);
  append_u32(&bins, end);
  if (word97) append_u32(&bins, pn);
  else append_u16(&bins, static_cast<uint16_t>(pn));
  place(main, table, word97 ? 0x0FA : 0x0B8, bins);
}

}  // namespace

std::string word6_font_sprm(uint16_t ftc) {
  std::string s(1, static_cast<char>(93));
  append_u16(&s, ftc);
  return s;
}

std::string word6_font(const std::string &name, unsigned char charset) {
  std::string rec = std::string(1, '\0') + std::string("\x00\x90\x01", 3) + char(charset) + '\0' + name + '\0';
  rec[0] = static_cast<char>(rec.size() - 1);
  return rec;
}

std::string word97_font(const std::u16string &name, unsigned char charset) {
  std::string rec = std::string(1, '\0') + std::string("\x00\x90\x01", 3) + char(charset) + '\0' +
                    std::string(34, '\0') + wide_text(name) + std::string(2, '\0');
  rec[0] = static_cast<char>(rec.size() - 1);
  return rec;
}

void add_word6_formatting(std::string *main, const word_formatting &f) {
  add_formatting(main, main, f, false);
}

void add_word97_formatting(std::string *main, std::string *table, const word_formatting &f) {
  add_formatting(main, table, f, true);
}
