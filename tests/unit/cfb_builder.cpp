/*
 * Lays out an in-memory compound file in 512-byte sectors behind a 512-byte header, and builds the
 * Word main and table streams that tests store in one. build_compound_file first counts the
 * sectors each part needs. It then links one allocation table while placing the directory, the
 * large streams, the mini stream container and the mini table in that order, and writes the header
 * and any extension sectors last. word_streams writes a FIB and the text pieces in reverse order,
 * then any piece table and note or header lists, recording in the FIB where each lands; the two
 * layout functions supply fixed documents for it.
 */
#include "cfb_builder.h"

namespace {

// Special table values: an unused sector, the end of a chain, and sectors that hold the allocation
// table or its extension.
const uint32_t free_sector = 0xFFFFFFFF;
const uint32_t end_of_chain = 0xFFFFFFFE;
const uint32_t fat_mark = 0xFFFFFFFD;
const uint32_t difat_mark = 0xFFFFFFFC;

// Rounds up: units(640, 512) is 2 and units(0, 64) is 0.
uint32_t units(size_t bytes, size_t unit) { return static_cast<uint32_t>((bytes + unit - 1) / unit); }

// Links count consecutive entries from first, each pointing to the next index and the last ending
// the chain; count 0 leaves the table untouched. The table must already hold first + count
// entries.
void chain(std::vector<uint32_t> *table, uint32_t first, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) (*table)[first + i] = i + 1 < count ? first + i + 1 : end_of_chain;
}

}  // namespace

// Writes over two existing bytes, low byte first; the string never grows, so at + 1 must already
// be inside it.
void put_u16(std::string *s, size_t at, uint16_t v) {
  (*s)[at] = static_cast<char>(v & 0xFF);
  (*s)[at + 1] = static_cast<char>(v >> 8);
}

// Low half first, so all four bytes come out little-endian.
void put_u32(std::string *s, size_t at, uint32_t v) {
  put_u16(s, at, static_cast<uint16_t>(v & 0xFFFF));
  put_u16(s, at + 2, static_cast<uint16_t>(v >> 16));
}

// The allocation table fills sectors 0 onward, sector n starts at 512 * (n + 1) after the header,
// and each sector holds 128 entries: entry 130 is at (1 + 1) * 512 + 2 * 4 = 1032.
size_t fat_entry_offset(uint32_t n) { return (1 + n / 128) * 512 + (n % 128) * 4; }

cfb_layout build_compound_file(const std::vector<std::pair<std::string, std::string>> &streams) {
  cfb_layout out;
  // One 128-byte entry per stream plus the root: three streams fit one sector, and four need two.
  uint32_t dir_sectors = units(128 * (streams.size() + 1), 512);
  uint32_t regular = 0, mini_units = 0;
  for (const auto &s : streams) {
    // Streams of 4096 bytes and more, the cutoff written into the header, take whole sectors.
    // Smaller ones take 64-byte mini sectors, and an empty one takes none.
    if (s.second.size() >= 4096) regular += units(s.second.size(), 512);
    else mini_units += units(s.second.size(), 64);
  }
  // The container holds every mini sector; the mini table needs one 4-byte entry per mini sector.
  uint32_t container_sectors = units(mini_units * 64, 512);
  uint32_t mini_fat_sectors = units(mini_units * 4, 512);
  uint32_t data = dir_sectors + regular + container_sectors + mini_fat_sectors;
  uint32_t fat_sectors = 1, difat_sectors = 0;
  for (;;) {  // the table must also cover its own sectors and the extension sectors
    // Repeats until both counts stop changing: with 10 data sectors, 11 entries fit the first
    // guess of one table sector and no extension, so the loop ends at once. The header lists 109
    // table sectors; each extension sector lists 127 more.
    uint32_t need = units((data + fat_sectors + difat_sectors) * 4, 512);
    uint32_t need_difat = need > 109 ? (need - 109 + 126) / 127 : 0;
    if (need == fat_sectors && need_difat == difat_sectors) break;
    fat_sectors = need;
    difat_sectors = need_difat;
  }
  // File order: table sectors, extension sectors, directory, large streams, mini stream container,
  // mini table.
  uint32_t total = fat_sectors + difat_sectors + data;
  std::vector<uint32_t> fat(fat_sectors * 128, free_sector);
  for (uint32_t i = 0; i < fat_sectors; ++i) fat[i] = fat_mark;
  for (uint32_t i = 0; i < difat_sectors; ++i) fat[fat_sectors + i] = difat_mark;
  uint32_t next = fat_sectors + difat_sectors;
  out.dir_sector = next;
  chain(&fat, next, dir_sectors);
  next += dir_sectors;
  // One extra sector's worth of bytes holds the header, so sector n lives at 512 * (n + 1), as
  // sector_at computes.
  out.bytes.assign(512 * (total + 1), '\0');
  std::string &b = out.bytes;
  auto sector_at = [](uint32_t n) { return size_t{512} * (n + 1); };
  std::string container(container_sectors * 512, '\0');
  std::vector<uint32_t> mini_fat(mini_fat_sectors * 128, free_sector);
  uint32_t next_mini = 0;
  std::string dir(dir_sectors * 512, '\0');
  // Writes directory entry k. It stores the name as UTF-16LE using only each char's low byte, its
  // length in bytes with the terminator, and the type (5 for the root, 2 for a stream). It sets no
  // left or right sibling, and for the root a child of entry 1 when there are streams. The start
  // sector and size close the 128-byte entry.
  auto entry = [&](size_t k, const std::string &name, int type, uint32_t start, uint32_t size) {
    size_t at = 128 * k;
    for (size_t i = 0; i < name.size(); ++i) dir[at + 2 * i] = name[i];
    put_u16(&dir, at + 0x40, static_cast<uint16_t>(2 * (name.size() + 1)));
    dir[at + 0x42] = static_cast<char>(type);
    put_u32(&dir, at + 0x44, free_sector);
    put_u32(&dir, at + 0x48, free_sector);
    put_u32(&dir, at + 0x4C, k == 0 && !streams.empty() ? 1 : free_sector);
    put_u32(&dir, at + 0x74, start);
    put_u32(&dir, at + 0x78, size);
  };
  for (size_t k = 0; k < streams.size(); ++k) {
    const std::string &data_k = streams[k].second;
    uint32_t start;
    if (data_k.size() >= 4096) {
      start = next;
      uint32_t n = units(data_k.size(), 512);
      chain(&fat, next, n);
      // The file bytes are already sized, so the data replaces zeroes in place and the last
      // sector's tail stays zero.
      b.replace(sector_at(next), data_k.size(), data_k);
      next += n;
    } else {
      // An empty stream gets the end-of-chain mark as its start and no mini sectors.
      start = data_k.empty() ? end_of_chain : next_mini;
      uint32_t n = units(data_k.size(), 64);
      chain(&mini_fat, next_mini, n);
      container.replace(64 * next_mini, data_k.size(), data_k);
      next_mini += n;
    }
    out.start[streams[k].first] = start;
    // Entry 0 is kept for the root, so stream k is entry k + 1.
    entry(k + 1, streams[k].first, 2, start, static_cast<uint32_t>(data_k.size()));
    // Siblings form a simple right-leaning chain.
    if (k + 1 < streams.size()) put_u32(&dir, 128 * (k + 1) + 0x48, static_cast<uint32_t>(k + 2));
  }
  // The container's chain and the root entry can be written only once every small stream is
  // placed. The root's size is the mini sectors in use times 64, not the padded container length.
  uint32_t container_start = container_sectors ? next : end_of_chain;
  chain(&fat, next, container_sectors);
  b.replace(sector_at(next), container.size(), container);
  next += container_sectors;
  entry(0, "Root Entry", 5, container_start, mini_units * 64);
  // With no small streams the mini table has no sectors: its start is the end-of-chain mark and
  // the loop below writes nothing.
  out.mini_fat_sector = mini_fat_sectors ? next : end_of_chain;
  chain(&fat, next, mini_fat_sectors);
  for (uint32_t i = 0; i < mini_fat.size(); ++i) put_u32(&b, sector_at(next) + 4 * i, mini_fat[i]);
  next += mini_fat_sectors;
  // The directory is copied in only now, after the root entry is filled. The allocation table goes
  // in last, after every chain is linked.
  b.replace(sector_at(out.dir_sector), dir.size(), dir);
  for (uint32_t i = 0; i < fat.size(); ++i) put_u32(&b, fat_entry_offset(i), fat[i]);
  // Header.
  const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int i = 0; i < 8; ++i) b[i] = static_cast<char>(sig[i]);
  // Header fields: version words, the byte-order mark, and sector sizes as powers of two (2^9 =
  // 512, 2^6 = 64). Then come the table sector count, directory start, mini stream cutoff, mini
  // table start and count, and the extension chain's first sector and length.
  put_u16(&b, 0x18, 0x3E);
  put_u16(&b, 0x1A, 3);
  put_u16(&b, 0x1C, 0xFFFE);
  put_u16(&b, 0x1E, 9);
  put_u16(&b, 0x20, 6);
  put_u32(&b, 0x2C, fat_sectors);
  put_u32(&b, 0x30, out.dir_sector);
  put_u32(&b, 0x38, 4096);
  put_u32(&b, 0x3C, out.mini_fat_sector);
  put_u32(&b, 0x40, mini_fat_sectors);
  put_u32(&b, 0x44, difat_sectors ? fat_sectors : end_of_chain);
  put_u32(&b, 0x48, difat_sectors);
  // The table comes first, so the first 109 table sectors are sectors 0 to 108; unused slots are
  // marked free.
  for (uint32_t i = 0; i < 109; ++i) put_u32(&b, 0x4C + 4 * i, i < fat_sectors ? i : free_sector);
  // Each extension sector, stored right after the table, lists the next 127 table sectors and ends
  // with the number of the next extension sector.
  for (uint32_t d = 0; d < difat_sectors; ++d) {
    size_t at = sector_at(fat_sectors + d);
    for (uint32_t i = 0; i < 127; ++i) {
      uint32_t k = 109 + d * 127 + i;
      put_u32(&b, at + 4 * i, k < fat_sectors ? k : free_sector);
    }
    put_u32(&b, at + 508, d + 1 < difat_sectors ? fat_sectors + d + 1 : end_of_chain);
  }
  return out;
}

// Low byte then high byte of each code unit, so u"A" gives the two bytes 0x41 and 0.
std::string wide_text(const std::u16string &text) {
  std::string out;
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> word_streams(const word_layout &layout) {
  // nfib 193 and up selects the Word 97 layout. The identifier word, the counts' offset, the list
  // fields and the piece table's place all depend on it.
  bool word97 = layout.nfib >= 193;
  size_t text_at = 0x600;
  std::string main(text_at, '\0');
  put_u16(&main, 0, word97 ? 0xA5EC : 0xA5DC);
  put_u16(&main, 2, layout.nfib);
  put_u16(&main, 0x0A, layout.flags);
  // Pieces are stored last first; remember where each went.
  std::vector<uint32_t> where(layout.pieces.size());
  uint32_t chars = 0;
  // Pieces are appended from last to first, so with two pieces the second sits at 0x600 and the
  // first right after it.
  for (size_t k = layout.pieces.size(); k-- > 0;) {
    where[k] = static_cast<uint32_t>(main.size());
    main += layout.pieces[k].bytes;
  }
  // Wide pieces count two bytes a character.
  for (const piece_layout &p : layout.pieces) chars += static_cast<uint32_t>(p.wide ? p.bytes.size() / 2 : p.bytes.size());
  put_u32(&main, 0x18, static_cast<uint32_t>(text_at));
  put_u32(&main, 0x1C, static_cast<uint32_t>(main.size()));
  uint32_t ccp[8];
  bool any = false;
  for (int i = 0; i < 8; ++i) any = any || layout.ccp[i] != 0;
  // If every given count is zero, the main text gets all characters and the other stories none;
  // otherwise the counts are used as given.
  for (int i = 0; i < 8; ++i) ccp[i] = any ? layout.ccp[i] : (i == 0 ? chars : 0);
  size_t ccp_at = word97 ? 0x4C : 0x34;
  for (int i = 0; i < 8; ++i) put_u32(&main, ccp_at + 4 * i, ccp[i]);
  auto add_u32 = [](std::string *s, uint32_t v) {
    s->append(4, '\0');
    put_u32(s, s->size() - 4, v);
  };
  // The lists placed after the piece table: each FIB field and its bytes.
  std::vector<std::pair<size_t, std::string>> lists;
  // A list is its positions as 4-byte values, then, when data_size is set, one zeroed entry per
  // interval (one fewer than the positions). Each entry starts with its 1-based number when
  // auto_notes is set. An empty position list adds nothing.
  auto add_list = [&](size_t field, const std::vector<uint32_t> &cps, size_t data_size) {
    if (cps.empty()) return;
    std::string list;
    for (uint32_t cp : cps) add_u32(&list, cp);
    for (size_t i = 0; i + 1 < cps.size() && data_size > 0; ++i) {
      list.append(data_size, '\0');
      if (layout.auto_notes) put_u16(&list, list.size() - data_size, static_cast<uint16_t>(i + 1));
    }
    lists.emplace_back(field, list);
  };
  add_list(word97 ? 0xF2 : 0xB0, layout.header_bounds, 0);
  // A note list's positions end with the end of its text; a text list's
  // with the paragraph mark that ends the story and one unused position.
  auto note_lists = [&](size_t refs_field, const std::vector<uint32_t> &refs, size_t starts_field,
                        const std::vector<uint32_t> &starts, uint32_t story_chars) {
    // For notes_layout's footnotes, refs {5, 16} with a 28-character body become {5, 16, 28} with
    // two 2-byte entries. Starts {0, 21} in a 45-character story become {0, 21, 44, 45}.
    if (refs.empty()) return;
    std::vector<uint32_t> ref_cps = refs, start_cps = starts;
    ref_cps.push_back(ccp[0]);
    start_cps.push_back(story_chars - 1);
    start_cps.push_back(story_chars);
    add_list(refs_field, ref_cps, 2);
    add_list(starts_field, start_cps, 0);
  };
  note_lists(word97 ? 0xAA : 0x68, layout.footnote_refs, word97 ? 0xB2 : 0x70,
             layout.footnote_starts, ccp[1]);
  note_lists(word97 ? 0x20A : 0x1D2, layout.endnote_refs, word97 ? 0x212 : 0x1DA,
             layout.endnote_starts, ccp[5]);
  // Places the lists at the end of *stream and points the FIB at them.
  auto place_lists = [&](std::string *stream) {
    // Each list's offset is the stream's size when it is appended, so this must run after
    // everything else the stream holds. The offset and length go into the FIB field and the field
    // four bytes after it.
    for (const auto &[field, list] : lists) {
      put_u32(&main, field, static_cast<uint32_t>(stream->size()));
      put_u32(&main, field + 4, static_cast<uint32_t>(list.size()));
      *stream += list;
    }
  };
  // Flag bit 0x0004 asks for a piece table in a Word 6/95 document.
  bool pieced = word97 || (layout.flags & 0x0004);
  if (!pieced) {
    // One run from fcMin: store it there, in order.
    main.resize(text_at);
    for (const piece_layout &p : layout.pieces) main += p.bytes;
    put_u32(&main, 0x1C, static_cast<uint32_t>(main.size()));
    place_lists(&main);
    return {{"WordDocument", main}};
  }
  // The piece table holds n + 1 character positions (0 and the running totals), then an 8-byte
  // descriptor per piece with its stream offset between two zero words.
  std::string plc;
  uint32_t cp = 0;
  add_u32(&plc, 0);
  for (const piece_layout &p : layout.pieces) {
    cp += static_cast<uint32_t>(p.wide ? p.bytes.size() / 2 : p.bytes.size());
    add_u32(&plc, cp);
  }
  for (size_t k = 0; k < layout.pieces.size(); ++k) {
    plc.append(2, '\0');
    uint32_t fc = where[k];
    // In Word 97 an 8-bit piece's offset is stored doubled with bit 30 set.
    if (word97 && !layout.pieces[k].wide) fc = (fc * 2) | 0x40000000;
    add_u32(&plc, fc);
    plc.append(2, '\0');
  }
  // The 0x02 byte and the table's length follow any prefix the test supplies.
  std::string clx = layout.clx_prefix + '\x02';
  add_u32(&clx, static_cast<uint32_t>(plc.size()));
  clx += plc;
  size_t clx_at_field = word97 ? 0x1A2 : 0x160;
  if (!word97) {
    put_u32(&main, clx_at_field, static_cast<uint32_t>(main.size()));
    put_u32(&main, clx_at_field + 4, static_cast<uint32_t>(clx.size()));
    main += clx;
    place_lists(&main);
    return {{"WordDocument", main}};
  }
  // The table stream opens with filler bytes, so the piece table's offset there is not zero.
  std::string table = "table stream head";
  put_u32(&main, clx_at_field, static_cast<uint32_t>(table.size()));
  put_u32(&main, clx_at_field + 4, static_cast<uint32_t>(clx.size()));
  table += clx;
  place_lists(&table);
  // Flag bit 0x0200 picks which of the two table stream names is used.
  return {{"WordDocument", main}, {(layout.flags & 0x0200) ? "1Table" : "0Table", table}};
}

word_layout all_stories_layout(uint16_t nfib, uint16_t flags) {
  const std::string parts[8] = {
      "Body text of the document.\r",
      "\x02 A footnote.\r",
      "\x03\r\x04\rRunning head\r\rPage foot\r\rRunning head\r\r\r",
      "",
      "\x05" "Please check the body.\r",
      "\x02 An endnote.\r",
      "Text in a box.\r\r",
      "",
  };
  word_layout layout;
  layout.nfib = nfib;
  layout.flags = flags;
  std::string text;
  // Each story's character count is the length of its part, empty ones included.
  for (int i = 0; i < 8; ++i) {
    layout.ccp[i] = static_cast<uint32_t>(parts[i].size());
    text += parts[i];
  }
  text += "\r";  // the mark after the last story
  // Splitting at 20 cuts the 27-character body text across the two pieces.
  layout.pieces = {{text.substr(0, 20), false}, {text.substr(20), false}};
  // Stories: two separators, four empty note stories, then the section's
  // even header, header, even footer, footer, first header, first footer.
  layout.header_bounds = {0, 2, 4, 4, 4, 4, 4, 4, 18, 18, 29, 43, 43, 44};
  return layout;
}

word_layout notes_layout(uint16_t nfib, uint16_t flags) {
  const std::string body = "Wells\x02 and pumps\x02 run dry\x02.\r";
  const std::string footnotes = "\x02 Surveyed in *May*.\r\x02 Two pumps.\rBoth new.\r\r";
  const std::string endnotes = "\x02 Filled in later.\r\r";
  word_layout layout;
  layout.nfib = nfib;
  layout.flags = flags;
  layout.ccp[0] = static_cast<uint32_t>(body.size());
  layout.ccp[1] = static_cast<uint32_t>(footnotes.size());
  layout.ccp[5] = static_cast<uint32_t>(endnotes.size());
  std::string text = body + footnotes + endnotes + "\r";
  // Splitting at 12 cuts the 28-character body across the two pieces.
  layout.pieces = {{text.substr(0, 12), false}, {text.substr(12), false}};
  // Positions 5, 16 and 25 are the three \x02 marks in the body. Each note story starts with its
  // own mark at 0, and the second footnote's mark is at 21.
  layout.footnote_refs = {5, 16};
  layout.footnote_starts = {0, 21};
  layout.endnote_refs = {25};
  layout.endnote_starts = {0};
  return layout;
}
