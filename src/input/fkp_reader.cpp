#include "input/fkp_reader.h"

#include <algorithm>

#include "input/byte_order.h"

namespace {

// The byte of a page that counts its runs; records end before it.
const size_t count_byte = fkp_reader::page_size - 1;

// Bytes of each run's index record after the positions: an offset byte,
// followed for paragraphs by the height record (12 bytes from Word 97 on,
// 6 before).
size_t index_record_size(fkp_kind kind, bool word97) {
  if (kind == fkp_kind::character) return 1;
  return word97 ? 13 : 7;
}

}  // namespace

std::vector<bin_entry> parse_bin_table(std::span<const unsigned char> plc, bool word97) {
  const size_t pn_size = word97 ? 4 : 2;
  std::vector<bin_entry> out;
  if (plc.size() < 4) return out;
  size_t n = (plc.size() - 4) / (4 + pn_size);
  const unsigned char *pns = plc.data() + 4 * (n + 1);
  for (size_t i = 0; i < n; ++i) {
    bin_entry e;
    e.fc_start = get_u32(plc.data() + 4 * i);
    e.fc_end = get_u32(plc.data() + 4 * (i + 1));
    if (e.fc_end < e.fc_start) break;
    // From Word 97 on only the low 22 bits number the page.
    e.page = word97 ? get_u32(pns + 4 * i) & 0x3FFFFF : get_u16(pns + 2 * i);
    out.push_back(e);
  }
  return out;
}

bool fkp_reader::add_page(const compound_stream &main, uint32_t pn) {
  uint64_t offset = uint64_t{pn} * page_size;
  if (offset + page_size > main.size()) return true;
  size_t index = pages_.size() / page_size;
  pages_.resize(pages_.size() + page_size);
  unsigned char *page = pages_.data() + index * page_size;
  if (main.read(offset, page, page_size) != page_size) {
    pages_.resize(pages_.size() - page_size);
    return true;
  }
  // A run count larger than the page can index is cut to what fits.
  const size_t record = index_record_size(kind_, word97_);
  size_t runs = page[count_byte];
  while (runs > 0 && 4 * (runs + 1) + runs * record > count_byte) --runs;
  const size_t records_from = 4 * (runs + 1) + runs * record;
  const size_t runs_before = runs_.size();
  for (size_t i = 0; i < runs; ++i) {
    fkp_run run;
    run.fc_start = get_u32(page + 4 * i);
    run.fc_end = get_u32(page + 4 * (i + 1));
    if (run.fc_end < run.fc_start) break;
    size_t at = 2 * size_t{page[4 * (runs + 1) + i * record]};
    // An offset into the positions or past the records ends the page's runs.
    if (at != 0 && (at < records_from || at >= count_byte)) break;
    if (!runs_.empty() && run.fc_start < runs_.back().fc_end) return false;
    if (run.fc_start == run.fc_end) continue;
    run.page = static_cast<uint32_t>(index);
    run.record = static_cast<uint16_t>(at);
    runs_.push_back(run);
  }
  // A page that adds no run is not kept: a bin table that names such a
  // page over and over holds no more pages than the stream.
  if (runs_.size() == runs_before) pages_.resize(pages_.size() - page_size);
  return true;
}

bool fkp_reader::load(const compound_stream &main, const compound_stream &table,
                      const bin_table_place &place, fkp_kind kind, bool word97) {
  kind_ = kind;
  word97_ = word97;
  pages_.clear();
  runs_.clear();
  const fib_place &plc = place.plc;
  if (plc.lcb == 0 || uint64_t{plc.fc} + plc.lcb > table.size()) return false;
  std::vector<unsigned char> bytes(plc.lcb);
  if (table.read(plc.fc, bytes.data(), bytes.size()) != bytes.size()) return false;
  std::vector<uint32_t> pages;
  for (const bin_entry &e : parse_bin_table(bytes, word97)) pages.push_back(e.page);
  // A Word 6/95 writer may list fewer pages than it wrote; they then follow
  // each other from the first page the FIB names.
  if (!word97 && place.page_count > pages.size()) {
    pages.clear();
    for (uint32_t i = 0; i < place.page_count; ++i) pages.push_back(place.first_page + i);
  }
  for (uint32_t pn : pages)
    if (!add_page(main, pn)) break;
  return true;
}

size_t fkp_reader::find(uint32_t fc) const {
  auto after = std::upper_bound(runs_.begin(), runs_.end(), fc,
                                [](uint32_t v, const fkp_run &r) { return v < r.fc_start; });
  if (after == runs_.begin()) return runs_.size();
  size_t i = static_cast<size_t>(after - runs_.begin()) - 1;
  return fc < runs_[i].fc_end ? i : runs_.size();
}

std::span<const unsigned char> fkp_reader::page_bytes(const fkp_run &run, size_t at,
                                                      size_t count) const {
  if (at >= count_byte) return {};
  if (count > count_byte - at) count = count_byte - at;
  return {pages_.data() + size_t{run.page} * page_size + at, count};
}

std::span<const unsigned char> fkp_reader::chpx(const fkp_run &run) const {
  if (run.record == 0) return {};
  const unsigned char *page = pages_.data() + size_t{run.page} * page_size;
  return page_bytes(run, run.record + 1u, page[run.record]);
}

bool fkp_reader::papx(const fkp_run &run, uint16_t *istd,
                      std::span<const unsigned char> *grpprl) const {
  *istd = 0;
  *grpprl = {};
  if (run.record == 0) return false;
  const unsigned char *page = pages_.data() + size_t{run.page} * page_size;
  size_t at = run.record + 1u;
  size_t count = 2 * size_t{page[run.record]};
  if (word97_) {
    // A Word 97 size counts words less the size byte itself; 0 means the
    // next byte holds the count of words.
    if (count != 0) {
      count -= 1;
    } else {
      count = 2 * size_t{page[at]};
      at += 1;
    }
  }
  std::span<const unsigned char> record = page_bytes(run, at, count);
  if (record.size() < 2) return false;
  *istd = get_u16(record.data());
  *grpprl = record.subspan(2);
  return true;
}
