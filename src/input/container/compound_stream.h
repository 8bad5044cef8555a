// One stream stored in a compound file: the list of the sectors (or mini
// sectors) that hold it, read by byte position in large contiguous runs,
// and deciphered as it is read when it is encrypted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "input/container/sector_reader.h"
#include "input/container/stream_cipher.h"

// The units of a stream in stream order, kept as runs of units that lie
// one after another on the medium: a stream stored in order takes a few
// bytes however long it is.
class unit_list {
 public:
  // Appends the stream's next unit.
  void push_back(uint32_t unit) {
    if (runs_.empty() || runs_.back().unit + (count_ - runs_.back().first) != unit)
      runs_.push_back({count_, unit});
    ++count_;
  }

  // The number of units.
  size_t size() const { return count_; }

  // The medium's unit that holds unit i of the stream (i below size()), and
  // in *following the number of units from i on that lie one after another
  // from it.
  uint32_t at(size_t i, size_t *following) const;

 private:
  struct run {
    uint32_t first;  // the stream's unit that begins the run
    uint32_t unit;   // the medium's unit that holds it
  };
  std::vector<run> runs_;
  uint32_t count_ = 0;
};

class compound_stream {
 public:
  // An empty stream; read() always returns 0.
  compound_stream() = default;
  // A stream of size bytes kept in units of 1 << unit_shift bytes, in the
  // order of units. A stream stored in mini sectors names its container (the
  // mini stream, itself a compound_stream); otherwise container is null and
  // the units are the file's sectors. file and container are not owned and
  // must outlive this stream. REQUIRES: units cover size bytes.
  compound_stream(const sector_reader *file, const compound_stream *container, int unit_shift,
                  unit_list units, uint32_t size);

  // This stream read through cipher, which it shares: its first clear.size()
  // bytes read as clear holds them, in place of the stored ones; every byte
  // after them is deciphered (cipher counts positions from byte 0).
  compound_stream deciphered(std::shared_ptr<const stream_cipher> cipher,
                             std::vector<unsigned char> clear) const;

  // The stream's length in bytes.
  uint32_t size() const { return size_; }

  // Copies up to len bytes from position pos into buf; returns the number
  // copied, less than len only at the end of the stream or when the file
  // ends early (0 at or past the end).
  size_t read(uint64_t pos, unsigned char *buf, size_t len) const;

 private:
  // Reads len bytes at offset within the medium the units live on.
  size_t read_medium(uint64_t offset, unsigned char *buf, size_t len) const;
  // Copies len bytes from pos as they are stored (len within the stream).
  size_t read_stored(uint64_t pos, unsigned char *buf, size_t len) const;
  // Turns the len stored bytes at buf, from position pos, into their plain
  // form.
  void reveal(uint64_t pos, unsigned char *buf, size_t len) const;

  const sector_reader *file_ = nullptr;
  const compound_stream *container_ = nullptr;  // the mini stream, or null
  int unit_shift_ = 9;
  unit_list units_;  // sector numbers in stream order
  uint32_t size_ = 0;
  std::shared_ptr<const stream_cipher> cipher_;  // null for a stream stored in clear
  std::shared_ptr<const std::vector<unsigned char>> clear_;  // the clear head, with a cipher
};
