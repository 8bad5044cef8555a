// The formatted disk pages (FKPs) of a Word document, reached through their
// bin table: 512-byte pages of the main stream that divide the file's text
// positions into runs and give each run its character properties (CHPX) or
// its paragraph properties (PAPX). Word 97 and Word 6/95 differ in the bin
// table's page numbers and in a paragraph run's index record; both are
// handled here, and every offset is checked against the page and the stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "input/compound_stream.h"
#include "input/property_fib.h"

// Which properties a set of pages holds.
enum class fkp_kind { character, paragraph };

// Stretches [fc_start, fc_end) of the main stream and the page (its number,
// offset page * 512 in the main stream) whose runs cover them.
struct bin_entry {
  uint32_t fc_start = 0;
  uint32_t fc_end = 0;
  uint32_t page = 0;
};

// Parses a bin table (a PLC of positions and page numbers, u32 numbers from
// Word 97 on, u16 before); positions are cut at the first that goes
// backwards. An empty result when the table is too short to hold an entry.
std::vector<bin_entry> parse_bin_table(std::span<const unsigned char> plc, bool word97);

// A run of main-stream positions [fc_start, fc_end) and where its property
// record lies: the page's index in fkp_reader and the record's byte offset
// in that page (0: no record, the run has the style's properties only).
struct fkp_run {
  uint32_t fc_start = 0;
  uint32_t fc_end = 0;
  uint32_t page = 0;
  uint16_t record = 0;
};

// The runs of one kind of FKP, in file order, with access to their records.
class fkp_reader {
 public:
  static constexpr size_t page_size = 512;

  // Reads the bin table at place in table (the main stream in Word 6/95)
  // and every page it lists from main. A Word 6/95 table that lists fewer
  // pages than the FIB counts is rebuilt from the FIB's consecutive pages.
  // False, with no runs, when the table is absent or unreadable; pages that
  // lie outside main, or whose positions are not ascending, are left out.
  bool load(const compound_stream &main, const compound_stream &table,
            const bin_table_place &place, fkp_kind kind, bool word97);

  // Every run of every page read, in file order (a run that would start
  // before the previous one ends the list).
  const std::vector<fkp_run> &runs() const { return runs_; }

  // The index of the run holding main-stream position fc, or runs().size()
  // when none does.
  size_t find(uint32_t fc) const;

  // The grpprl of a character run's CHPX: empty when it has none or the
  // record does not fit in its page.
  std::span<const unsigned char> chpx(const fkp_run &run) const;

  // The style index of a paragraph run's PAPX (*istd) and its grpprl; false
  // when the run has no record or the record does not fit (then *istd is 0,
  // the default paragraph style, and the grpprl empty). Word 97 documents
  // may replace the grpprl through sprmPHugePapx in the Data stream: that
  // sprm is returned as it stands.
  bool papx(const fkp_run &run, uint16_t *istd, std::span<const unsigned char> *grpprl) const;

 private:
  // Reads page pn of main and appends its runs; false when a run starts
  // before the last one read ends, so that no later page can be trusted.
  // A page outside main is skipped.
  bool add_page(const compound_stream &main, uint32_t pn);
  // The count bytes of run's page from offset at, clipped where the page's
  // run count byte begins.
  std::span<const unsigned char> page_bytes(const fkp_run &run, size_t at, size_t count) const;

  fkp_kind kind_ = fkp_kind::character;
  bool word97_ = false;
  std::vector<unsigned char> pages_;  // page_size bytes per page read
  std::vector<fkp_run> runs_;
};
