#include "word_formatting.h"

#include <map>

#include "cfb_builder.h"
#include "input/base/byte_order.h"

namespace {

const size_t page_size = 512;
// A paragraph run's index entry: an offset byte and a PHE.
const size_t word6_paragraph_index_size = 7, word97_paragraph_index_size = 13;
const size_t stshi_size = 14;
const size_t word6_std_base_size = 8, word97_std_base_size = 10;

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

void append_upx(std::string *entry, const std::string &upx) {
  if (entry->size() % 2 != 0) *entry += '\0';
  append_u16(entry, static_cast<uint16_t>(upx.size()));
  *entry += upx;
}

// A style's STD: the fixed part, the name, then, each UPX at an even
// offset, a paragraph style's paragraph UPX (istd and sprms) and the
// character UPX.
std::string style_entry(const word_style &s, uint16_t istd, bool word97) {
  const bool paragraph = s.kind == 1;
  std::string entry;
  append_u16(&entry, s.sti);
  append_u16(&entry, static_cast<uint16_t>(s.kind | s.base << 4));
  append_u16(&entry, static_cast<uint16_t>((paragraph ? 2 : 1) | istd << 4));  // next is itself
  append_u16(&entry, 0);
  if (word97) {
    append_u16(&entry, 0);
    append_u16(&entry, static_cast<uint16_t>(s.name.size()));
    for (char c : s.name) append_u16(&entry, static_cast<unsigned char>(c));
    append_u16(&entry, 0);
  } else {
    entry += static_cast<char>(s.name.size()) + s.name + '\0';
  }
  std::string papx;
  append_u16(&papx, istd);
  if (paragraph) append_upx(&entry, papx + s.grpprl);
  append_upx(&entry, s.chpx);
  return entry;
}

// The style sheet: its head with the default font, then the styles.
std::string style_sheet(const word_formatting &f, bool word97) {
  std::string stsh;
  append_u16(&stsh, stshi_size);
  append_u16(&stsh, static_cast<uint16_t>(f.styles.size()));
  append_u16(&stsh, word97 ? word97_std_base_size : word6_std_base_size);
  stsh.append(8, '\0');
  append_u16(&stsh, f.default_ftc);
  for (size_t istd = 0; istd < f.styles.size(); ++istd) {
    std::string entry = style_entry(f.styles[istd], static_cast<uint16_t>(istd), word97);
    append_u16(&stsh, static_cast<uint16_t>(entry.size()));
    stsh += entry;
  }
  return stsh;
}

// A run of an FKP: its characters and its record, from its count of bytes
// or words on ("" for none).
using fkp_run = std::pair<uint32_t, std::string>;

// One page of runs from text_at on (width bytes a character) with
// index_size bytes of index a run (the first the record's place): the
// records from the page's end, runs of the same record sharing it.
std::string fkp_page(const std::vector<fkp_run> &runs, uint32_t text_at, uint32_t width,
                     size_t index_size) {
  std::string page(page_size, '\0');
  size_t count = runs.size();
  uint32_t fc = text_at;
  put_u32(&page, 0, fc);
  size_t end = 511;
  std::map<std::string, size_t> placed;
  for (size_t i = 0; i < count; ++i) {
    fc += width * runs[i].first;
    put_u32(&page, 4 * (i + 1), fc);
    const std::string &record = runs[i].second;
    if (record.empty()) continue;
    auto found = placed.find(record);
    if (found == placed.end()) {
      end = (end - record.size()) & ~size_t{1};
      page.replace(end, record.size(), record);
      found = placed.emplace(record, end).first;
    }
    page[4 * (count + 1) + index_size * i] = static_cast<char>(found->second / 2);
  }
  page[511] = static_cast<char>(count);
  return page;
}

// The character runs as FKP runs: each record its size, then the sprms.
std::vector<fkp_run> character_records(const word_formatting &f) {
  std::vector<fkp_run> runs;
  for (const auto &[chars, grpprl] : f.runs)
    runs.push_back({chars, grpprl.empty() ? "" : static_cast<char>(grpprl.size()) + grpprl});
  return runs;
}

// The paragraph runs as FKP runs: each record its size in words (Word 97:
// after a 0, which says the size follows), then the style and the sprms,
// padded to whole words.
std::vector<fkp_run> paragraph_records(const word_formatting &f, bool word97) {
  std::vector<fkp_run> runs;
  for (const word_paragraph &p : f.paragraphs) {
    std::string record;
    append_u16(&record, p.istd);
    record += p.grpprl;
    if (record.size() % 2 != 0) record += '\0';
    std::string size(1, static_cast<char>(record.size() / 2));
    runs.push_back({p.chars, (word97 ? std::string(1, '\0') : "") + size + record});
  }
  return runs;
}

// Appends page at the next page boundary of *main and points the bin table
// at field (in *table) to it, for the runs [text_at, end).
void place_page(std::string *main, std::string *table, size_t field, const std::string &page,
                uint32_t text_at, uint32_t end, bool word97) {
  main->resize((main->size() + page_size - 1) / page_size * page_size, '\0');
  uint32_t pn = static_cast<uint32_t>(main->size() / page_size);
  *main += page;
  std::string bins;
  append_u32(&bins, text_at);
  append_u32(&bins, end);
  if (word97) append_u32(&bins, pn);
  else append_u16(&bins, static_cast<uint16_t>(pn));
  place(main, table, field, bins);
}

// The Word 6/95 section table and, before it, each section's sprms.
void place_sections(std::string *main, const word_formatting &f, uint32_t text_chars) {
  std::string cps, seds;
  for (const auto &[cp, grpprl] : f.sections) {
    append_u32(&cps, cp);
    std::string sed;
    append_u16(&sed, 0);
    append_u32(&sed, static_cast<uint32_t>(main->size()));
    append_u16(&sed, 0);
    append_u32(&sed, 0xFFFFFFFF);
    seds += sed;
    append_u16(main, static_cast<uint16_t>(grpprl.size()));
    *main += grpprl;
  }
  append_u32(&cps, text_chars);
  place(main, main, 0x088, cps + seds);
}

// Adds the structures, the tables to *table (*main itself in Word 6/95).
void add_formatting(std::string *main, std::string *table, const word_formatting &f,
                    bool word97) {
  const uint32_t text_at = get_u32(reinterpret_cast<const unsigned char *>(main->data()) + 0x18);
  const uint32_t text_end = get_u32(reinterpret_cast<const unsigned char *>(main->data()) + 0x1C);
  const uint32_t width = word97 ? 2 : 1;
  put_u16(main, 0x06, f.lid);
  place(main, table, word97 ? 0x112 : 0x0D0, font_table(f, word97));
  place(main, table, word97 ? 0x0A2 : 0x060, style_sheet(f, word97));
  if (!f.sections.empty()) place_sections(main, f, text_end - text_at);
  uint32_t end = text_at;
  for (const auto &run : f.runs) end += width * run.first;
  place_page(main, table, word97 ? 0x0FA : 0x0B8,
             fkp_page(character_records(f), text_at, width, 1), text_at, end, word97);
  if (f.paragraphs.empty()) return;
  end = text_at;
  for (const word_paragraph &p : f.paragraphs) end += width * p.chars;
  const size_t index_size = word97 ? word97_paragraph_index_size : word6_paragraph_index_size;
  place_page(main, table, word97 ? 0x102 : 0x0C0,
             fkp_page(paragraph_records(f, word97), text_at, width, index_size), text_at, end,
             word97);
}

}  // namespace

std::string word6_font_sprm(uint16_t ftc) {
  std::string s(1, static_cast<char>(93));
  append_u16(&s, ftc);
  return s;
}

std::string word6_symbol_sprm(uint16_t ftc, unsigned char code) {
  std::string s("\x4A\x03", 2);
  append_u16(&s, ftc);
  return s + static_cast<char>(code);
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

std::string word6_anlv(uint8_t nfc, uint8_t before, uint8_t after, uint16_t start, uint16_t ftc,
                       bool higher_levels) {
  std::string anlv(16, '\0');
  anlv[0] = static_cast<char>(nfc);
  anlv[1] = static_cast<char>(before);
  anlv[2] = static_cast<char>(after);
  anlv[3] = higher_levels ? 0x04 : 0;
  put_u16(&anlv, 6, ftc);
  put_u16(&anlv, 10, start);
  return anlv;
}

std::string word6_level_sprm(uint8_t level) {
  return std::string(1, static_cast<char>(13)) + static_cast<char>(level);
}

std::string word6_anld_sprm(const std::string &anlv, const std::string &text, bool restart) {
  std::string anld = anlv + std::string(1, '\0') + std::string(1, '\0') +
                     std::string(1, restart ? '\1' : '\0') + std::string(1, '\0') + text;
  anld.resize(52, '\0');
  return std::string(1, static_cast<char>(12)) + static_cast<char>(anld.size()) + anld;
}

std::string word6_olst_sprm(const std::vector<std::string> &anlvs, const std::string &text,
                            bool restart) {
  std::string olst;
  for (size_t i = 0; i < 9; ++i) olst += i < anlvs.size() ? anlvs[i] : std::string(16, '\0');
  olst += std::string(1, restart ? 1 : 0) + std::string(3, '\0') + text;
  olst.resize(212, '\0');
  return std::string(1, static_cast<char>(133)) + static_cast<char>(olst.size()) + olst;
}

void add_word6_formatting(std::string *main, const word_formatting &f) {
  add_formatting(main, main, f, false);
}

void add_word97_formatting(std::string *main, std::string *table, const word_formatting &f) {
  add_formatting(main, table, f, true);
}
