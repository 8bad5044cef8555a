/*
 * Appends test formatting to a Word 6/95 main stream: a font table, a style sheet head naming the
 * default font, and one 512-byte page of character runs with a bin table pointing at it. Each
 * block is registered by writing its offset and length into the FIB; the text start is read first,
 * and the run page is aligned so its page number is exact.
 */
#include "word6_formatting.h"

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

// Appends block to *main and points the FIB's (fc, lcb) pair at field to it.
void place(std::string *main, size_t field, const std::string &block) {
  put_u32(main, field, static_cast<uint32_t>(main->size()));
  put_u32(main, field + 4, static_cast<uint32_t>(block.size()));
  *main += block;
}

std::string font_table(const word6_formatting &f) {
  std::string table(2, '\0');
  for (const auto &[name, charset] : f.fonts) {
    std::string rec = std::string(1, '\0') + std::string("\x00\x90\x01", 3) +
                      static_cast<char>(charset) + '\0' + name + '\0';
    // The first byte counts the bytes after it: for "Arial", 1+3+1+1+5+1 is 12, so it stores 11.
    rec[0] = static_cast<char>(rec.size() - 1);
    table += rec;
  }
  put_u16(&table, 0, static_cast<uint16_t>(table.size()));
  return table;
}

std::string style_sheet_head(const word6_formatting &f) {
  std::string stsh;
  // 14 counts the bytes after it: 12 zeros and the default font.
  append_u16(&stsh, 14);
  stsh.append(12, '\0');
  append_u16(&stsh, f.default_ftc);
  return stsh;
}

// One page of the runs from text_at on, records from the page's end.
std::string run_page(const word6_formatting &f, uint32_t text_at) {
  std::string page(512, '\0');
  size_t count = f.runs.size();
  uint32_t fc = text_at;
  put_u32(&page, 0, fc);
  size_t end = 511;
  for (size_t i = 0; i < count; ++i) {
    fc += f.runs[i].first;
    put_u32(&page, 4 * (i + 1), fc);
    const std::string &grpprl = f.runs[i].second;
    if (grpprl.empty()) continue;
    // Property groups are packed downward from the page's end, each on an even offset, and the
    // run's byte stores that offset halved. For example, a 3-byte grpprl as the first run gives
    // (511-3-1)&~1 = 506, so the length goes at 506, the bytes at 507-509, and the run's byte
    // holds 253. A run with an empty grpprl keeps 0.
    end = (end - grpprl.size() - 1) & ~size_t{1};
    page[end] = static_cast<char>(grpprl.size());
    page.replace(end + 1, grpprl.size(), grpprl);
    page[4 * (count + 1) + i] = static_cast<char>(end / 2);
  }
  page[511] = static_cast<char>(count);
  return page;
}

}  // namespace

std::string word6_font_sprm(uint16_t ftc) {
  std::string s(1, static_cast<char>(93));
  append_u16(&s, ftc);
  return s;
}

void add_word6_formatting(std::string *main, const word6_formatting &f) {
  const uint32_t text_at = get_u32(reinterpret_cast<const unsigned char *>(main->data()) + 0x18);
  put_u16(main, 0x06, f.lid);
  place(main, 0x0D0, font_table(f));
  place(main, 0x060, style_sheet_head(f));
  // Padding to a 512-byte boundary makes size/512 the page's number: 1300 bytes pad to 1536, which
  // gives page 3.
  main->resize((main->size() + 511) / 512 * 512, '\0');
  uint32_t pn = static_cast<uint32_t>(main->size() / 512);
  *main += run_page(f, text_at);
  std::string bins;
  uint32_t end = text_at;
  for (const auto &run : f.runs) end += run.first;
  // The bin table holds the character range the page covers, then its page number.
  append_u32(&bins, text_at);
  append_u32(&bins, end);
  append_u16(&bins, static_cast<uint16_t>(pn));
  place(main, 0x0B8, bins);
}
