// The File Information Block at the start of a Word document's main stream:
// the version, the flags and the counts and places that lead to the text.
#pragma once

#include <cstddef>
#include <cstdint>

// Where a list of character positions lies in the table stream (the main
// stream in Word 6/95): lcb bytes from fc; lcb 0: none.
struct plc_place {
  uint32_t fc = 0;
  uint32_t lcb = 0;
};

// The parts of the FIB that finding the text needs.
struct word_fib {
  bool word97 = false;       // Word 97 and later; false for Word 6/95
  bool complex = false;      // fast-saved: the text lies in pieces
  bool encrypted = false;    // the text is not readable
  bool table_one = false;    // Word 97: the piece table is in "1Table", else "0Table"
  bool wide6 = false;        // Word 6/95 in its extended character set (as Far East
                             // versions save it): two bytes (UTF-16LE) a character
  uint32_t fc_min = 0;       // Word 6/95: where an unpieced text begins
  uint32_t fc_mac = 0;       // Word 6/95: where an unpieced text ends
  // Characters of each part of the document, in the order in which they
  // follow each other: main text, footnotes, headers, macros, annotations,
  // endnotes, text boxes, header text boxes.
  uint32_t ccp[8] = {};
  uint32_t fc_clx = 0;       // where the piece table lies
  uint32_t lcb_clx = 0;      // its length in bytes
  uint32_t fc_plcf_hdd = 0;  // where the header stories' boundaries lie (with the piece table)
  uint32_t lcb_plcf_hdd = 0; // their length in bytes
  // Where the footnotes' and endnotes' references and texts are listed;
  // none when the bytes read of the FIB do not reach their places.
  plc_place footnote_refs, footnote_texts, endnote_refs, endnote_texts;
};

// Indexes into word_fib::ccp.
enum {
  CCP_TEXT = 0,
  CCP_FTN = 1,
  CCP_HDD = 2,
  CCP_ATN = 4,
  CCP_EDN = 5,
  CCP_TXBX = 6,
  CCP_HDR_TXBX = 7
};

// Fills *fib from the first len bytes of the main stream; false when they
// are no FIB of Word 6/95 (nFib 101 to 105) or Word 97 and later (nFib 193
// and up), or are too short to hold the places up to the piece table's.
bool parse_word_fib(const unsigned char *data, size_t len, word_fib *fib);

// Bytes of the stream's start that parse_word_fib reads at most.
constexpr size_t word_fib_size = 0x21A;
