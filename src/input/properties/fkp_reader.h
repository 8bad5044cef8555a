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

#include "input/container/compound_stream.h"
#include "input/properties/property_fib.h"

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
// record lies: the record's byte offset in the run's page (0: no record,
// the run has the style's properties only).
struct fkp_run {
  uint32_t fc_start = 0;
  uint32_t fc_end = 0;
  uint16_t record = 0;
};

// The runs of one kind of FKP, in file order, with access to their records.
// Pages are read as the runs they hold are asked for, one page at hand at a
// time, so that reading the runs in order (or piece by piece in a fast-saved
// file) holds one page and a small index of the pages seen.
class fkp_reader {
 public:
  static constexpr size_t page_size = 512;

  // Reads the bin table at place in table (the main stream in Word 6/95);
  // the pages it lists are read from main, which must outlive the reader,
  // when their runs are needed. A Word 6/95 table that lists fewer pages
  // than the FIB counts is rebuilt from the FIB's consecutive pages. False,
  // with no runs, when the table is absent or unreadable; pages that lie
  // outside main are left out, and the runs end at the first page whose
  // positions go back before those of the pages listed before it.
  bool load(const compound_stream &main, const compound_stream &table,
            const bin_table_place &place, fkp_kind kind, bool word97);

  // The index of the first run that ends after main-stream position fc:
  // the run holding fc, else the first run after it; no run (see has_run)
  // when none does.
  size_t first_ending_after(uint32_t fc);

  // Whether there is a run of index i; the pages up to it are read.
  bool has_run(size_t i);

  // Run i, in file order, whose page becomes the page at hand (a run that
  // would start before the previous one ends the list). REQUIRES: has_run(i).
  fkp_run run(size_t i);

  // The grpprl of a character run's CHPX: empty when it has none or the
  // record does not fit in its page. REQUIRES: run's page is at hand; the
  // bytes stay valid while it is.
  std::span<const unsigned char> chpx(const fkp_run &run) const;

  // The style index of a paragraph run's PAPX (*istd) and its grpprl; false
  // when the run has no record or the record does not fit (then *istd is 0,
  // the default paragraph style, and the grpprl empty). Word 97 documents
  // may replace the grpprl through sprmPHugePapx in the Data stream: that
  // sprm is returned as it stands. REQUIRES: as for chpx.
  bool papx(const fkp_run &run, uint16_t *istd, std::span<const unsigned char> *grpprl) const;

 private:
  // A page read that holds runs: its number, the index of its first run,
  // its count of runs and the end of its last.
  struct page_entry {
    uint32_t pn;
    uint32_t first_run;
    uint32_t runs;
    uint32_t fc_end;
  };

  // Reads page pn of main into page_; false when it lies outside main.
  bool read_page(uint32_t pn);
  // Fills page_runs_ with the runs of page_, at most limit of them. With
  // check_order, false when a run starts before the last run of the pages
  // before ends, so that no later page can be trusted.
  bool parse_page(size_t limit, bool check_order);
  // Reads the next page listed into the index and puts it at hand; false
  // when no page is left to read.
  bool scan_page();
  // Puts the page of entry at hand.
  void take_page(size_t entry);
  // The count bytes of the page at hand from offset at, clipped where the
  // page's run count byte begins.
  std::span<const unsigned char> page_bytes(size_t at, size_t count) const;

  const compound_stream *main_ = nullptr;
  fkp_kind kind_ = fkp_kind::character;
  bool word97_ = false;
  std::vector<uint32_t> listed_;     // the page numbers the bin table lists
  size_t scanned_ = 0;               // how many of them are read into the index
  bool stopped_ = false;             // a page out of order ended the runs
  bool any_run_ = false;             // whether a run was read
  uint32_t last_end_ = 0;            // where the last run read ends
  std::vector<page_entry> index_;    // the pages read that hold runs
  uint32_t total_runs_ = 0;          // the runs of those pages
  size_t at_hand_ = SIZE_MAX;        // the entry of the page at hand; none: SIZE_MAX
  unsigned char page_[page_size] = {};
  std::vector<fkp_run> page_runs_;   // the runs of the page at hand
};
