// The compound (OLE2) container that a Word file is stored in: its header,
// sector allocation table, mini allocation table and directory. Every walk
// along a chain of sectors is bounded by the number of sectors in the file
// and stops at the first sector it meets twice, so a damaged file can
// neither loop nor lead a read outside the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/container/compound_stream.h"
#include "input/container/sector_reader.h"

class compound_file : public sector_reader {
 public:
  // A container over source, which it shares. Nothing is read until load().
  explicit compound_file(std::shared_ptr<std::istream> source);
  compound_file(const compound_file &) = delete;
  compound_file &operator=(const compound_file &) = delete;

  // True when the first bytes of source carry the compound-file signature.
  static bool has_signature(std::istream &source);

  // The size of a compound file's header, its first bytes.
  static constexpr size_t header_size = 512;

  // The bytes that a compound file whose header (its first 512 bytes) is
  // header can use: up to the end of the last sector that its allocation
  // table, as many sectors long as the header says, can address. Nothing
  // beyond is part of any stream. 0 when the header's sector size is none
  // that a compound file has.
  static uint64_t declared_size(const unsigned char *header);

  // Reads the header, the allocation table and the directory; false when
  // the file is not a compound file or its structure is damaged.
  bool load();

  // Finds the stream entry called name (ASCII, letter case ignored) in the
  // root storage, not in a storage below it (an embedded object has streams
  // of the same names), and sets *out to it; false when there is none or
  // its chain is damaged. When the directory's tree is damaged, the first
  // stream of that name anywhere is taken.
  // REQUIRES: load() succeeded. This object must outlive *out.
  bool open_stream(const char *name, compound_stream *out);

  // From now on open_stream(name) delivers stream in place of the stream
  // stored under that name (a deciphering view of it). Nothing happens when
  // the root storage has no stream called name.
  void replace_stream(const char *name, compound_stream stream);

  // Frees the allocation tables and the directory, which only open_stream
  // reads: the streams open go on reading, and no other stream opens.
  void drop_tables();

  // Copies up to len bytes from the file at offset into buf; returns the
  // number copied (short only at the end of the file or on a read error).
  size_t read_at(uint64_t offset, unsigned char *buf, size_t len) const override;

  // True once a read from the file has failed (not merely met its end).
  bool read_failed() const { return read_failed_; }

 private:
  struct dir_entry {
    std::string name;  // ASCII form of the name; other characters as '?'
    int type = 0;      // 1 storage, 2 stream, 5 root
    uint32_t start = 0;
    uint32_t size = 0;
    uint32_t left = 0, right = 0, child = 0;  // the tree of a storage's entries
    bool in_root = false;  // an entry of the root storage itself
    std::optional<compound_stream> replacement;  // delivered in its place
  };

  bool read_header(const unsigned char *header);
  bool read_fat(const unsigned char *header);
  bool read_directory();
  // The stream entry called name in the root storage; null when none.
  dir_entry *find_stream(const char *name);
  // Marks the entries of the root storage, found through its tree; all
  // entries when the tree is damaged (leads outside the directory or loops).
  void mark_root_entries();
  bool load_mini_stream();
  // Appends to *out the chain from start, count units long, through table,
  // whose units are all below limit; false when it breaks off, loops or
  // leaves the limit.
  static bool walk_chain(const std::vector<uint32_t> &table, uint32_t start, uint64_t count,
                         uint32_t limit, unit_list *out);
  // The chain from start up to its end mark, through the file's table.
  bool walk_to_end(uint32_t start, std::vector<uint32_t> *out) const;
  // Reads whole sector n into buf (one sector's worth of bytes).
  bool read_sector(uint32_t n, unsigned char *buf) const;

  std::shared_ptr<std::istream> source_;
  mutable bool read_failed_ = false;
  uint64_t file_size_ = 0;
  int sector_shift_ = 9;
  int mini_shift_ = 6;
  uint32_t sector_count_ = 0;  // sectors that fit in the file
  uint32_t mini_cutoff_ = 4096;
  uint32_t first_dir_ = 0;
  uint32_t first_mini_fat_ = 0;
  std::vector<uint32_t> fat_;
  std::vector<dir_entry> entries_;
  bool mini_loaded_ = false;
  std::vector<uint32_t> mini_fat_;
  compound_stream mini_stream_;  // the root entry's stream
};
