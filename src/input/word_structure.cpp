#include "input/word_structure.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>

#include "input/byte_order.h"
#include "input/character_runs.h"
#include "input/fkp_reader.h"
#include "input/inserted_symbols.h"
#include "input/list_tables.h"
#include "input/note_marks.h"
#include "input/paragraph_marks.h"
#include "input/property_fib.h"
#include "input/sections.h"
#include "input/style_sheet.h"
#include "input/utf16_append.h"

namespace {

// Where the Word 97 FIB keeps the places of the list tables.
const size_t list_places = 0x2E2;
const size_t list_places_end = list_places + 16;

// The bytes [fc, fc + lcb) of stream; empty when they do not lie in it.
std::vector<unsigned char> read_block(const compound_stream &stream, uint64_t fc, uint64_t lcb) {
  std::vector<unsigned char> block;
  if (lcb == 0 || fc > stream.size() || lcb > stream.size() - fc) return block;
  block.resize(lcb);
  if (stream.read(fc, block.data(), block.size()) != block.size()) block.clear();
  return block;
}

// The list tables of a Word 97 document; none for Word 6/95 or when the
// FIB does not reach their places. The levels follow the definitions
// without a length of their own; the overrides usually follow them, so the
// table stream is read from the definitions to the end of the overrides,
// and at least level_room bytes past the definitions.
list_tables read_lists(const compound_stream &main, const compound_stream &table, bool word97) {
  const uint64_t level_room = 256 * 1024;
  list_tables lists;
  unsigned char fib[list_places_end];
  if (!word97 || main.read(0, fib, sizeof fib) != sizeof fib) return lists;
  uint32_t lst_fc = get_u32(fib + list_places), lst_len = get_u32(fib + list_places + 4);
  uint32_t lfo_fc = get_u32(fib + list_places + 8), lfo_len = get_u32(fib + list_places + 12);
  if (lst_fc > table.size() || lfo_fc > table.size()) return lists;
  uint64_t from = lst_fc < lfo_fc ? lst_fc : lfo_fc;
  uint64_t to = std::max(uint64_t{lfo_fc} + lfo_len, uint64_t{lst_fc} + lst_len + level_room);
  if (to > table.size()) to = table.size();
  std::vector<unsigned char> block = read_block(table, from, to - from);
  list_tables::parse(block.data(), block.size(), static_cast<uint32_t>(lst_fc - from), lst_len,
                     static_cast<uint32_t>(lfo_fc - from), lfo_len, &lists);
  return lists;
}

// The grpprls read from the Data stream for sprmPHugePapx, by their place
// there (empty for one that could not be read), and their bytes together.
struct held_grpprls {
  std::map<uint32_t, std::vector<unsigned char>> by_place;
  uint64_t bytes = 0;
};

// A Word 97 grpprl that is one sprmPHugePapx stands for the grpprl kept in
// the Data stream at its operand: a u16 size, then the sprms. That grpprl,
// kept in *held, or grpprl itself when it is no such sprm or the Data
// stream does not hold it. Each place is read once however many runs name
// it, and the grpprls held never outgrow the Data stream: runs whose
// grpprls would overlap beyond that are damage.
std::span<const unsigned char> huge_grpprl(std::span<const unsigned char> grpprl,
                                           const compound_stream *data, held_grpprls *held) {
  bool huge = grpprl.size() >= 6 &&
              (get_u16(grpprl.data()) == 0x6646 || get_u16(grpprl.data()) == 0x6645);
  if (!huge || data == nullptr) return grpprl;
  uint32_t at = get_u32(grpprl.data() + 2);
  auto found = held->by_place.find(at);
  if (found == held->by_place.end()) {
    std::vector<unsigned char> kept;
    unsigned char size[2];
    if (data->read(at, size, 2) == 2 && held->bytes + get_u16(size) <= data->size())
      kept = read_block(*data, uint64_t{at} + 2, get_u16(size));
    held->bytes += kept.size();
    found = held->by_place.emplace(at, std::move(kept)).first;
  }
  if (found->second.empty()) return grpprl;
  return found->second;
}

// The paragraph runs of pages, each with its style and paragraph sprms
// (which pages and *held keep).
std::vector<paragraph_run> paragraph_runs(const fkp_reader &pages, const compound_stream *data,
                                          bool word97, held_grpprls *held) {
  std::vector<paragraph_run> runs;
  runs.reserve(pages.runs().size());
  for (const fkp_run &run : pages.runs()) {
    paragraph_run p;
    p.fc_start = run.fc_start;
    p.fc_end = run.fc_end;
    uint16_t istd = 0;
    pages.papx(run, &istd, &p.grpprl);
    p.istd = istd;
    if (word97) p.grpprl = huge_grpprl(p.grpprl, data, held);
    runs.push_back(p);
  }
  return runs;
}

// Adds an edit of kind for the characters of the main stream positions
// [fc_start, fc_end), piece by piece, and takes the characters they cover
// from *room; false, adding none, when they are more than *room.
bool add_by_position(const std::vector<text_piece> &pieces, uint32_t fc_start, uint32_t fc_end,
                     text_edit::kind_t kind, uint64_t *room, std::vector<text_edit> *edits) {
  const size_t added = edits->size();
  uint64_t chars = 0;
  for (const text_piece &piece : pieces) {
    uint64_t width = piece.wide ? 2 : 1;
    uint64_t first = piece.offset;
    uint64_t last = first + (uint64_t{piece.cp_end} - piece.cp_start) * width;
    uint64_t from = fc_start > first ? fc_start : first;
    uint64_t to = fc_end < last ? fc_end : last;
    if (from >= to) continue;
    text_edit edit;
    edit.kind = kind;
    edit.cp = static_cast<uint32_t>(piece.cp_start + (from - first) / width);
    edit.cp_end = static_cast<uint32_t>(piece.cp_start + (to - first + width - 1) / width);
    chars += edit.cp_end - edit.cp;
    if (chars > *room) {
      edits->erase(edits->begin() + static_cast<std::ptrdiff_t>(added), edits->end());
      return false;
    }
    edits->push_back(edit);
  }
  *room -= chars;
  return true;
}

// Adds the edits that put the inserted symbol shown in place of each
// character of main-stream positions [fc_start, fc_end), taking them from
// *room; false, adding none, when they are more than *room.
bool add_symbols(const std::vector<text_piece> &pieces, uint32_t fc_start, uint32_t fc_end,
                 char32_t shown, uint64_t *room, std::vector<text_edit> *edits) {
  std::u16string text;
  append_utf16(shown, &text);
  const size_t first = edits->size();
  if (!add_by_position(pieces, fc_start, fc_end, text_edit::DROP, room, edits)) return false;
  for (size_t i = first, end = edits->size(); i < end; ++i) {
    text_edit put;
    put.cp = (*edits)[i].cp;
    for (uint32_t n = (*edits)[i].cp; n < (*edits)[i].cp_end; ++n) put.text += text;
    edits->push_back(std::move(put));
  }
  return true;
}

// The edits of the character properties: hidden and deleted text left
// out, capitals, and inserted symbols (read through symbols) in place of
// the characters that hold their places.
void add_character_edits(const compound_stream &main, const compound_stream &table,
                         const property_fib &places, const std::vector<text_piece> &pieces,
                         inserted_symbols *symbols, bool keep_deleted,
                         std::vector<text_edit> *edits) {
  // Run by run, so that no copy of every run's properties is held.
  fkp_reader pages;
  if (!pages.load(main, table, places.chpx_bins, fkp_kind::character, places.word97)) return;
  const char_properties base;
  // Each character of the document takes a byte of the main stream at
  // least: edits over more characters than that come of pieces that repeat
  // the same bytes, and the runs from there on are left as they stand.
  uint64_t room = main.size();
  for (const fkp_run &run : pages.runs()) {
    char_properties p = base;
    apply_character_sprms(pages.chpx(run), places.word97, base, &p);
    char32_t shown = p.has_symbol ? symbols->shown(p.symbol_ftc, p.symbol_char) : 0;
    bool fits = true;
    if (p.vanish || (p.deleted && !keep_deleted))
      fits = add_by_position(pieces, run.fc_start, run.fc_end, text_edit::DROP, &room, edits);
    else if (shown != 0)
      fits = add_symbols(pieces, run.fc_start, run.fc_end, shown, &room, edits);
    else if (p.caps || p.small_caps)
      fits = add_by_position(pieces, run.fc_start, run.fc_end, text_edit::CAPS, &room, edits);
    if (!fits) return;
  }
}

// The paragraph marks of the main text, with styles the document's style
// sheet and font_sets the glyph set of each font; none when the paragraph properties cannot be read. What the
// reading holds is released on return.
std::vector<text_edit> read_paragraph_marks(const compound_stream &main,
                                            const compound_stream &table,
                                            const compound_stream *data, const word_fib &fib,
                                            const property_fib &places,
                                            const std::vector<text_piece> &pieces,
                                            const style_sheet &styles,
                                            const std::vector<glyph_set> &font_sets) {
  fkp_reader pages;
  if (!pages.load(main, table, places.papx_bins, fkp_kind::paragraph, places.word97)) return {};
  held_grpprls held;
  std::vector<paragraph_run> runs = paragraph_runs(pages, data, places.word97, &held);
  if (runs.empty()) return {};
  numbering_tables numbering;
  numbering.lists = read_lists(main, table, fib.word97);
  numbering.sections = read_sections(main, table, places.sections, places.word97);
  return paragraph_marks(runs, pieces, fib.ccp[CCP_TEXT], styles, numbering, font_sets,
                         fib.word97);
}

}  // namespace

std::vector<text_edit> read_structure_edits(const compound_stream &main,
                                            const compound_stream &table,
                                            const compound_stream *data, const word_fib &fib,
                                            const std::vector<text_piece> &pieces,
                                            const style_sheet &styles,
                                            const std::vector<glyph_set> &font_sets,
                                            bool keep_deleted, bool *marks) {
  *marks = false;
  std::vector<text_edit> edits;
  unsigned char head[property_fib_size];
  property_fib places;
  if (main.read(0, head, sizeof head) != sizeof head ||
      !parse_property_fib(head, sizeof head, fib.word97, &places))
    return edits;
  // Word 6/95 text reads its symbol fonts through their code pages; its
  // inserted symbols and the bullets of its numbering, kept as codes of
  // their fonts, read through the fonts' glyph sets.
  inserted_symbols symbols =
      places.word97 ? inserted_symbols::word97(font_sets)
                    : inserted_symbols::word6(read_font_table(table, places.fonts, false), places.lid);
  edits = read_paragraph_marks(main, table, data, fib, places, pieces, styles, symbols.sets());
  std::vector<text_edit> notes = note_marks(table, fib);
  edits.insert(edits.end(), std::make_move_iterator(notes.begin()),
               std::make_move_iterator(notes.end()));
  *marks = !edits.empty();
  add_character_edits(main, table, places, pieces, &symbols, keep_deleted, &edits);
  return edits;
}
