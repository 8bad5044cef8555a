/*
 * Reads a stream through a list of units (sectors or mini sectors), which unit_list keeps as runs
 * of consecutive numbers. read clips each request to the stream's size, and read_stored maps
 * positions to units. It reads each consecutive run at once, either from the file or, for a mini
 * stream, from the stream that contains it. A deciphered copy overlays its clear bytes and
 * deciphers the rest. Copies share the cipher and the clear bytes.
 */
#include "input/container/compound_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Finds the last run starting at or before i. Example: runs starting at index 0 (unit 10) and
// index 3 (unit 40) give unit 11 for i 1, with following 2.
uint32_t unit_list::at(size_t i, size_t *following) const {
  auto after = std::upper_bound(runs_.begin(), runs_.end(), i,
                                [](size_t index, const run &r) { return index < r.first; });
  const run &r = after[-1];
  *following = (after == runs_.end() ? count_ : after->first) - i;
  return r.unit + static_cast<uint32_t>(i - r.first);
}

compound_stream::compound_stream(const sector_reader *file, const compound_stream *container,
                                 int unit_shift, unit_list units, uint32_t size)
    : file_(file),
      container_(container),
      unit_shift_(unit_shift),
      units_(std::move(units)),
      size_(size) {}

compound_stream compound_stream::deciphered(std::shared_ptr<const stream_cipher> cipher,
                                            std::vector<unsigned char> clear) const {
  // The copy keeps the units and medium; only the cipher and clear bytes are added.
  compound_stream plain = *this;
  plain.cipher_ = std::move(cipher);
  plain.clear_ = std::make_shared<const std::vector<unsigned char>>(std::move(clear));
  return plain;
}

void compound_stream::reveal(uint64_t pos, unsigned char *buf, size_t len) const {
  const std::vector<unsigned char> &clear = *clear_;
  size_t done = 0;
  // Example: 16 clear bytes, pos 10 and len 20 copy 6 bytes and decipher 14 from position 16.
  if (pos < clear.size()) {
    done = clear.size() - pos < len ? static_cast<size_t>(clear.size() - pos) : len;
    std::memcpy(buf, clear.data() + pos, done);
  }
  cipher_->decipher(pos + done, buf + done, len - done);
}

size_t compound_stream::read_medium(uint64_t offset, unsigned char *buf, size_t len) const {
  if (container_) return container_->read(offset, buf, len);
  return file_->read_at(offset, buf, len);
}

size_t compound_stream::read(uint64_t pos, unsigned char *buf, size_t len) const {
  if (pos >= size_) return 0;
  // Example: size 100, pos 90 and len 50 read 10 bytes.
  if (len > size_ - pos) len = static_cast<size_t>(size_ - pos);
  if (len == 0) return 0;  // an empty destination may have no address
  size_t got = read_stored(pos, buf, len);
  // Only the bytes actually read are revealed.
  if (cipher_) reveal(pos, buf, got);
  return got;
}

size_t compound_stream::read_stored(uint64_t pos, unsigned char *buf, size_t len) const {
  const uint64_t unit = uint64_t{1} << unit_shift_;
  // Sector n of the file starts at (n + 1) units; a mini sector n of the
  // mini stream at n units.
  const uint64_t base = container_ ? 0 : 1;
  size_t done = 0;
  while (done < len) {
    size_t index = static_cast<size_t>(pos >> unit_shift_);
    uint64_t within = pos & (unit - 1);
    // One read for the units that lie next to each other on the medium.
    size_t following;
    uint32_t first = units_.at(index, &following);
    // Bytes left in the run from pos; e.g. 512-byte units, 3 following, within 100 gives 1436.
    uint64_t run_bytes = following * unit - within;
    size_t want = run_bytes < len - done ? static_cast<size_t>(run_bytes) : len - done;
    uint64_t offset = ((first + base) << unit_shift_) + within;
    size_t got = read_medium(offset, buf + done, want);
    done += got;
    pos += got;
    // A short read from the medium ends the loop; the returned count tells the caller how far the
    // read got.
    if (got < want) break;
  }
  return done;
}
