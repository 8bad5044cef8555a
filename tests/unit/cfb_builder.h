// Builds compound files and Word documents in memory for the reader's tests:
// 512-byte sectors, the allocation table first, then the directory, the
// streams of 4096 bytes and more, the mini stream and the mini table.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct cfb_layout {
  std::string bytes;                       // the whole file
  std::map<std::string, uint32_t> start;   // each stream's first (mini) sector
  uint32_t dir_sector = 0;                 // the directory's first sector
  uint32_t mini_fat_sector = 0;            // the mini table's first sector
};

// A compound file holding the named streams (in the order given).
cfb_layout build_compound_file(const std::vector<std::pair<std::string, std::string>> &streams);

// File offset of the allocation-table entry for sector n.
size_t fat_entry_offset(uint32_t n);

void put_u16(std::string *s, size_t at, uint16_t v);
void put_u32(std::string *s, size_t at, uint32_t v);

// One piece of a Word document's text: its bytes as stored, UTF-16LE when
// wide (wide_text makes them), one byte a character otherwise.
struct piece_layout {
  std::string bytes;
  bool wide = false;
};

std::string wide_text(const std::u16string &text);

// A Word document: nfib 101 to 105 builds a Word 6/95 main stream, 193 and
// up a Word 97 one with its table stream. Pieces are stored in the main
// stream in reverse order (as after fast saves), described by the piece
// table in character order. Word 6/95 documents that are not complex keep
// one piece of text from fcMin and no piece table.
struct word_layout {
  uint16_t nfib = 193;
  uint16_t flags = 0;
  uint32_t ccp[8] = {};  // all zero: the main text is all characters
  std::vector<piece_layout> pieces;
  std::string clx_prefix;  // bytes placed before the piece list in the piece table
  // Boundaries of the header stories (PlcfHdd), relative to the header text;
  // stored after the piece table (in the main stream for Word 6/95). Empty:
  // none.
  std::vector<uint32_t> header_bounds;
  // For footnotes and endnotes: the positions of the references in the main
  // text (automatic ones when auto_notes is set) and where each note's text
  // starts in its story, stored after the piece table as Word lists them.
  // Empty: none.
  std::vector<uint32_t> footnote_refs, footnote_starts, endnote_refs, endnote_starts;
  bool auto_notes = true;
};

// The main stream and (for Word 97) the table stream.
std::vector<std::pair<std::string, std::string>> word_streams(const word_layout &layout);

// A document with text in every story, in two pieces: body, footnote,
// headers and footers (note separators; a default header and footer; a
// first-page header that repeats the default one; empty stories), a
// comment, an endnote, a text box. The header stories follow the Word 97
// order; a Word 6/95 nfib only changes where the structures are kept.
word_layout all_stories_layout(uint16_t nfib, uint16_t flags);

// A document with two footnotes (the second of two paragraphs) and an
// endnote, their references in the body.
word_layout notes_layout(uint16_t nfib, uint16_t flags);
