/*
 * Reads a compound file in stages. load measures the file and checks the signature; read_header
 * takes the sector sizes and counts whole sectors; read_fat gathers the allocation table from the
 * header's slots and an extension chain; read_directory reads the entries and marks those of the
 * root storage. open_stream later turns an entry's start and size into a list of units, walking
 * the main table for large streams. Small streams instead go through the mini table, loaded on
 * first need, inside the root entry's stream. Each chain walk records visited sectors and bounds
 * every index by the sector count.
 */
#include "input/container/compound_file.h"

#include <cstring>
#include <utility>

#include "input/base/byte_order.h"

namespace {

const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
const uint32_t end_of_chain = 0xFFFFFFFE;
const size_t header_fat_slots = 109;
const size_t dir_entry_size = 128;

// Letter case is folded for ASCII only, by adding 32 to capitals; e.g. 'W' (0x57) becomes 'w'
// (0x77).
bool same_name(const std::string &a, const char *b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

compound_file::compound_file(std::shared_ptr<std::istream> source) : source_(std::move(source)) {}

bool compound_file::has_signature(std::istream &source) {
  unsigned char head[8];
  // Clears an earlier end or failure state so the seek and read can run; clearing again afterwards
  // leaves a short file's stream usable.
  source.clear();
  source.seekg(0);
  source.read(reinterpret_cast<char *>(head), sizeof head);
  bool found = source.gcount() == sizeof head && std::memcmp(head, signature, sizeof head) == 0;
  source.clear();
  return found;
}

uint64_t compound_file::declared_size(const unsigned char *header) {
  const int shift = get_u16(header + 0x1E);
  if (shift != 9 && shift != 12) return 0;
  const uint64_t sector_size = uint64_t{1} << shift;
  // Example: shift 9 with 2 table sectors gives 512 * (1 + 2 * 128) = 131584 bytes.
  const uint64_t fat_sectors = get_u32(header + 0x2C);
  // The header fills the place of one sector; each sector of the table
  // addresses a quarter of its size in sectors.
  return sector_size * (1 + fat_sectors * (sector_size / 4));
}

size_t compound_file::read_at(uint64_t offset, unsigned char *buf, size_t len) const {
  // Offsets at or past the end read nothing, which also keeps the seek below inside the file.
  if (offset >= file_size_) return 0;
  // The stream's buffer is read directly: a text is read in many short
  // stretches, and the stream's sentries and state would cost more than
  // the reads. A buffer reports a failed read by throwing, as the stream
  // would have caught.
  std::streambuf *source = source_->rdbuf();
  const auto at = static_cast<std::streamoff>(offset);
  try {
    // A seek that lands anywhere other than where it was asked counts as nothing read.
    if (source->pubseekpos(at, std::ios_base::in) != std::streampos(at)) return 0;
    return static_cast<size_t>(
        source->sgetn(reinterpret_cast<char *>(buf), static_cast<std::streamsize>(len)));
  } catch (const std::ios_base::failure &) {
    read_failed_ = true;
    return 0;
  }
}

bool compound_file::read_sector(uint32_t n, unsigned char *buf) const {
  size_t size = size_t{1} << sector_shift_;
  // Sector n begins one sector past the header, at (n + 1) << shift; e.g. sector 0 of 512-byte
  // sectors starts at byte 512. A read short of a whole sector returns false.
  return n < sector_count_ && read_at((uint64_t{n} + 1) << sector_shift_, buf, size) == size;
}

bool compound_file::load() {
  if (!source_) return false;
  source_->clear();
  // The file's size is the position of its end; tellg's -1 on failure ends the load.
  source_->seekg(0, std::ios::end);
  std::streamoff end = source_->tellg();
  if (end < 0) return false;
  file_size_ = static_cast<uint64_t>(end);
  unsigned char header[header_size];
  if (read_at(0, header, header_size) != header_size) return false;
  if (std::memcmp(header, signature, sizeof signature) != 0) return false;
  // The order matters: the table needs the header's sector size and count, and the directory needs
  // the table.
  return read_header(header) && read_fat(header) && read_directory();
}

bool compound_file::read_header(const unsigned char *header) {
  sector_shift_ = get_u16(header + 0x1E);
  mini_shift_ = get_u16(header + 0x20);
  if (sector_shift_ != 9 && sector_shift_ != 12) return false;
  // A mini sector must be smaller than a sector.
  if (mini_shift_ < 1 || mini_shift_ >= sector_shift_) return false;
  // The header fills the place of one sector; a last sector cut short still
  // counts (reads in it stop at the end of the file).
  uint64_t sectors = file_size_ >> sector_shift_;
  // Example with 512-byte sectors: 1536 bytes holds the header plus 2 sectors; 1600 bytes also
  // counts a third sector that is cut short.
  if (sectors > 0) --sectors;
  if ((file_size_ & ((uint64_t{1} << sector_shift_) - 1)) != 0) ++sectors;
  // Larger counts are refused, so every sector number in use fits in 32 bits.
  if (sectors > 0xFFFFFFF0u) return false;
  sector_count_ = static_cast<uint32_t>(sectors);
  first_dir_ = get_u32(header + 0x30);
  mini_cutoff_ = get_u32(header + 0x38);
  first_mini_fat_ = get_u32(header + 0x3C);
  return true;
}

bool compound_file::read_fat(const unsigned char *header) {
  const size_t sector_size = size_t{1} << sector_shift_;
  const size_t per_sector = sector_size / 4;
  uint32_t fat_sectors = get_u32(header + 0x2C);
  // A table of no sectors, or of more sectors than the file holds, means the header is damaged.
  if (fat_sectors == 0 || fat_sectors > sector_count_) return false;
  // The locations of the table's sectors: 109 in the header, the rest in a
  // chain of extension sectors whose last slot names the next one.
  std::vector<uint32_t> where;
  // The header's slots start at 0x4C, four bytes each; only as many are taken as the header's
  // count.
  for (size_t i = 0; i < header_fat_slots && where.size() < fat_sectors; ++i)
    where.push_back(get_u32(header + 0x4C + 4 * i));
  std::vector<unsigned char> sector(sector_size);
  std::vector<bool> seen(sector_count_);
  uint32_t next = get_u32(header + 0x44);
  // Each extension sector supplies per_sector - 1 locations, and its last four bytes name the next
  // one; seen stops a chain that loops.
  while (where.size() < fat_sectors) {
    if (next >= sector_count_ || seen[next] || !read_sector(next, sector.data())) return false;
    seen[next] = true;
    for (size_t i = 0; i + 1 < per_sector && where.size() < fat_sectors; ++i)
      where.push_back(get_u32(sector.data() + 4 * i));
    next = get_u32(sector.data() + sector_size - 4);
  }
  // One entry per four bytes of each table sector, e.g. 128 entries per 512-byte sector.
  fat_.resize(where.size() * per_sector);
  for (size_t k = 0; k < where.size(); ++k) {
    if (!read_sector(where[k], sector.data())) return false;
    for (size_t i = 0; i < per_sector; ++i) fat_[k * per_sector + i] = get_u32(sector.data() + 4 * i);
  }
  return true;
}

bool compound_file::walk_chain(const std::vector<uint32_t> &table, uint32_t start, uint64_t count,
                               uint32_t limit, unit_list *out) {
  // A chain of more units than limit would have to repeat one, so it is refused before the walk.
  if (count > limit) return false;
  std::vector<bool> seen(limit);
  uint32_t cur = start;
  for (uint64_t i = 0; i < count; ++i) {
    // Each unit must lie below limit, lie within the table, and appear only once. The link after
    // the last unit is never read, so the chain needs no end mark.
    if (cur >= limit || cur >= table.size() || seen[cur]) return false;
    seen[cur] = true;
    out->push_back(cur);
    cur = table[cur];
  }
  return true;
}

bool compound_file::walk_to_end(uint32_t start, std::vector<uint32_t> *out) const {
  std::vector<bool> seen(sector_count_);
  // The length is unknown here, so the walk runs to the end mark; the seen marks bound it by the
  // number of sectors.
  for (uint32_t cur = start; cur != end_of_chain; cur = fat_[cur]) {
    if (cur >= sector_count_ || cur >= fat_.size() || seen[cur]) return false;
    seen[cur] = true;
    out->push_back(cur);
  }
  return true;
}

bool compound_file::read_directory() {
  std::vector<uint32_t> chain;
  // An empty chain would leave entries_ empty, and entries_[0] below would not exist.
  if (!walk_to_end(first_dir_, &chain) || chain.empty()) return false;
  const size_t sector_size = size_t{1} << sector_shift_;
  std::vector<unsigned char> sector(sector_size);
  for (uint32_t n : chain) {
    if (!read_sector(n, sector.data())) return false;
    // Each sector holds sector_size / 128 entries, e.g. 4 in a 512-byte sector.
    for (size_t at = 0; at + dir_entry_size <= sector_size; at += dir_entry_size) {
      const unsigned char *e = sector.data() + at;
      dir_entry entry;
      size_t name_bytes = get_u16(e + 0x40);
      // The name field is 64 bytes of UTF-16 units; clamping the stated length keeps a damaged
      // count inside the entry.
      if (name_bytes > 64) name_bytes = 64;
      for (size_t i = 0; i + 1 < name_bytes; i += 2) {
        uint16_t c = get_u16(e + i);
        if (c == 0) break;
        // Units outside ASCII become '?', so same_name can match only names that are wholly ASCII.
        entry.name.push_back(c < 0x80 ? static_cast<char>(c) : '?');
      }
      entry.type = e[0x42];
      entry.left = get_u32(e + 0x44);
      entry.right = get_u32(e + 0x48);
      entry.child = get_u32(e + 0x4C);
      entry.start = get_u32(e + 0x74);
      entry.size = get_u32(e + 0x78);
      // With large sectors the size has a high half; no Word stream needs it.
      if (sector_shift_ > 9 && get_u32(e + 0x7C) != 0) entry.size = 0xFFFFFFFF;
      entries_.push_back(std::move(entry));
    }
  }
  // Entry 0 must be the root (type 5); its child begins the tree of the root storage.
  if (entries_[0].type != 5) return false;
  mark_root_entries();
  return true;
}

void compound_file::mark_root_entries() {
  const uint32_t no_entry = 0xFFFFFFFF;
  // Depth-first through left and right links on an explicit stack, so a deep tree cannot exhaust
  // the call stack.
  std::vector<uint32_t> pending = {entries_[0].child};
  while (!pending.empty()) {
    uint32_t n = pending.back();
    pending.pop_back();
    if (n == no_entry) continue;
    // A link back to the root, outside the directory, or to an entry already met marks every entry
    // as in the root.
    if (n == 0 || n >= entries_.size() || entries_[n].in_root) {
      for (dir_entry &entry : entries_) entry.in_root = true;
      return;
    }
    entries_[n].in_root = true;
    pending.push_back(entries_[n].left);
    pending.push_back(entries_[n].right);
  }
}

bool compound_file::load_mini_stream() {
  if (mini_loaded_) return true;
  std::vector<uint32_t> mini_fat_chain;
  // The mini table's chain may be empty, which leaves mini_fat_ empty.
  if (!walk_to_end(first_mini_fat_, &mini_fat_chain)) return false;
  const size_t sector_size = size_t{1} << sector_shift_;
  std::vector<unsigned char> sector(sector_size);
  for (uint32_t n : mini_fat_chain) {
    if (!read_sector(n, sector.data())) return false;
    for (size_t i = 0; i < sector_size / 4; ++i) mini_fat_.push_back(get_u32(sector.data() + 4 * i));
  }
  // The root entry's chain in the main table holds the mini stream; mini sectors are numbered
  // within it.
  const dir_entry &root = entries_[0];
  uint64_t unit = uint64_t{1} << sector_shift_;
  unit_list units;
  // The size is rounded up to whole sectors, e.g. 1000 bytes of 512-byte sectors needs 2.
  if (!walk_chain(fat_, root.start, (root.size + unit - 1) / unit, sector_count_, &units))
    return false;
  mini_stream_ = compound_stream(this, nullptr, sector_shift_, std::move(units), root.size);
  // Set only once the mini stream is built, so later calls skip the work.
  mini_loaded_ = true;
  return true;
}

compound_file::dir_entry *compound_file::find_stream(const char *name) {
  for (dir_entry &entry : entries_)
    if (entry.type == 2 && entry.in_root && same_name(entry.name, name)) return &entry;
  return nullptr;
}

void compound_file::replace_stream(const char *name, compound_stream stream) {
  if (dir_entry *entry = find_stream(name))
    entry->replacement = std::move(stream);
}

bool compound_file::open_stream(const char *name, compound_stream *out) {
  const dir_entry *found = find_stream(name);
  if (found == nullptr) return false;
  const dir_entry &entry = *found;
  // A replacement is delivered as a copy instead of reading the stored chain.
  if (entry.replacement) {
    *out = *entry.replacement;
    return true;
  }
  unit_list units;
  // Streams at or above the cutoff occupy whole sectors of the file; smaller ones occupy mini
  // sectors of the mini stream.
  if (entry.size >= mini_cutoff_) {
    uint64_t unit = uint64_t{1} << sector_shift_;
    if (!walk_chain(fat_, entry.start, (entry.size + unit - 1) / unit, sector_count_, &units))
      return false;
    *out = compound_stream(this, nullptr, sector_shift_, std::move(units), entry.size);
    return true;
  }
  if (!load_mini_stream()) return false;
  uint64_t unit = uint64_t{1} << mini_shift_;
  // The mini stream's size in mini units, rounded up, bounds the mini chain, so it cannot name a
  // mini sector past the stream's end.
  uint64_t mini_units = (uint64_t{mini_stream_.size()} + unit - 1) / unit;
  if (!walk_chain(mini_fat_, entry.start, (entry.size + unit - 1) / unit,
                  static_cast<uint32_t>(mini_units), &units))
    return false;
  *out = compound_stream(this, &mini_stream_, mini_shift_, std::move(units), entry.size);
  return true;
}

void compound_file::drop_tables() {
  // Assigning {} would empty the tables but keep their storage.
  fat_ = std::vector<uint32_t>();
  mini_fat_ = std::vector<uint32_t>();
  entries_ = std::vector<dir_entry>();
}
