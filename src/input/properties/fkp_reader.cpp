#include "input/properties/fkp_reader.h"

#include <algorithm>
#include <iterator>

#include "input/base/byte_order.h"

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

bool fkp_reader::read_page(uint32_t pn) {
  uint64_t offset = uint64_t{pn} * page_size;
  if (offset + page_size > main_->size()) return false;
  return main_->read(offset, page_, page_size) == page_size;
}

bool fkp_reader::parse_page(size_t limit, bool check_order) {
  page_runs_.clear();
  // A run count larger than the page can index is cut to what fits.
  const size_t record = index_record_size(kind_, word97_);
  size_t runs = page_[count_byte];
  while (runs > 0 && 4 * (runs + 1) + runs * record > count_byte) --runs;
  const size_t records_from = 4 * (runs + 1) + runs * record;
  for (size_t i = 0; i < runs && page_runs_.size() < limit; ++i) {
    fkp_run run;
    run.fc_start = get_u32(page_ + 4 * i);
    run.fc_end = get_u32(page_ + 4 * (i + 1));
    if (run.fc_end < run.fc_start) break;
    size_t at = 2 * size_t{page_[4 * (runs + 1) + i * record]};
    // An offset into the positions or past the records ends the page's runs.
    if (at != 0 && (at < records_from || at >= count_byte)) break;
    if (check_order && any_run_ && run.fc_start < last_end_) return false;
    if (run.fc_start == run.fc_end) continue;
    run.record = static_cast<uint16_t>(at);
    page_runs_.push_back(run);
    if (check_order) {
      any_run_ = true;
      last_end_ = run.fc_end;
    }
  }
  return true;
}

bool fkp_reader::scan_page() {
  if (stopped_ || scanned_ >= listed_.size()) return false;
  const uint32_t pn = listed_[scanned_++];
  at_hand_ = SIZE_MAX;
  if (!read_page(pn)) return true;
  stopped_ = !parse_page(SIZE_MAX, true);
  if (page_runs_.empty()) return true;
  const auto count = static_cast<uint32_t>(page_runs_.size());
  index_.push_back({pn, total_runs_, count, page_runs_.back().fc_end});
  total_runs_ += count;
  at_hand_ = index_.size() - 1;
  return true;
}

void fkp_reader::take_page(size_t entry) {
  if (entry == at_hand_) return;
  const page_entry &e = index_[entry];
  at_hand_ = entry;
  if (!read_page(e.pn)) std::fill(std::begin(page_), std::end(page_), 0);
  parse_page(e.runs, false);
  // A page that no longer reads as it did (the file changed under us)
  // keeps its count of runs, as empty runs without records.
  while (page_runs_.size() < e.runs) page_runs_.push_back({e.fc_end, e.fc_end, 0});
}

bool fkp_reader::load(const compound_stream &main, const compound_stream &table,
                      const bin_table_place &place, fkp_kind kind, bool word97) {
  *this = fkp_reader();
  main_ = &main;
  kind_ = kind;
  word97_ = word97;
  const fib_place &plc = place.plc;
  if (plc.lcb == 0 || uint64_t{plc.fc} + plc.lcb > table.size()) return false;
  std::vector<unsigned char> bytes(plc.lcb);
  if (table.read(plc.fc, bytes.data(), bytes.size()) != bytes.size()) return false;
  for (const bin_entry &e : parse_bin_table(bytes, word97)) listed_.push_back(e.page);
  // A Word 6/95 writer may list fewer pages than it wrote; they then follow
  // each other from the first page the FIB names.
  if (!word97 && place.page_count > listed_.size()) {
    listed_.clear();
    for (uint32_t i = 0; i < place.page_count; ++i) listed_.push_back(place.first_page + i);
  }
  // The index holds a page listed that lies in main; room for them all at
  // once spares the copies of a growing index (twice its size as it grows).
  index_.reserve(std::min<size_t>(listed_.size(), main.size() / page_size));
  return true;
}

size_t fkp_reader::first_ending_after(uint32_t fc) {
  while ((index_.empty() || index_.back().fc_end <= fc) && scan_page()) {
  }
  auto entry = std::partition_point(index_.begin(), index_.end(),
                                    [fc](const page_entry &e) { return e.fc_end <= fc; });
  if (entry == index_.end()) return total_runs_;
  take_page(static_cast<size_t>(entry - index_.begin()));
  auto run = std::partition_point(page_runs_.begin(), page_runs_.end(),
                                  [fc](const fkp_run &r) { return r.fc_end <= fc; });
  return entry->first_run + static_cast<size_t>(run - page_runs_.begin());
}

bool fkp_reader::has_run(size_t i) {
  while (i >= total_runs_ && scan_page()) {
  }
  return i < total_runs_;
}

fkp_run fkp_reader::run(size_t i) {
  if (at_hand_ == SIZE_MAX || i < index_[at_hand_].first_run ||
      i - index_[at_hand_].first_run >= index_[at_hand_].runs) {
    auto after = std::partition_point(index_.begin(), index_.end(),
                                      [i](const page_entry &e) { return e.first_run <= i; });
    take_page(static_cast<size_t>(after - index_.begin()) - 1);
  }
  return page_runs_[i - index_[at_hand_].first_run];
}

std::span<const unsigned char> fkp_reader::page_bytes(size_t at, size_t count) const {
  if (at >= count_byte) return {};
  if (count > count_byte - at) count = count_byte - at;
  return {page_ + at, count};
}

std::span<const unsigned char> fkp_reader::chpx(const fkp_run &run) const {
  if (run.record == 0) return {};
  return page_bytes(run.record + 1u, page_[run.record]);
}

bool fkp_reader::papx(const fkp_run &run, uint16_t *istd,
                      std::span<const unsigned char> *grpprl) const {
  *istd = 0;
  *grpprl = {};
  if (run.record == 0) return false;
  size_t at = run.record + 1u;
  size_t count = 2 * size_t{page_[run.record]};
  if (word97_) {
    // A Word 97 size counts words less the size byte itself; 0 means the
    // next byte holds the count of words.
    if (count != 0) {
      count -= 1;
    } else {
      count = 2 * size_t{page_[at]};
      at += 1;
    }
  }
  std::span<const unsigned char> record = page_bytes(at, count);
  if (record.size() < 2) return false;
  *istd = get_u16(record.data());
  *grpprl = record.subspan(2);
  return true;
}
