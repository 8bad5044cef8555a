#include "input/word/word_structure.h"

#include <algorithm>
#include <utility>

#include "input/base/byte_order.h"
#include "input/properties/character_runs.h"
#include "input/properties/fkp_reader.h"
#include "input/fonts/inserted_symbols.h"
#include "input/word/list_tables.h"
#include "input/word/note_marks.h"
#include "input/word/paragraph_marks.h"
#include "input/properties/property_fib.h"
#include "input/properties/sections.h"
#include "input/properties/style_sheet.h"
#include "input/base/utf16_append.h"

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
// tables span the table stream from the definitions to the end of the
// overrides, and at least level_room bytes past the definitions. The
// tables keep doc to read a list's levels when it is first numbered.
list_tables read_lists(const std::shared_ptr<const word_source> &doc, bool word97) {
  const uint64_t level_room = 256 * 1024;
  const compound_stream &table = doc->table;
  list_tables lists;
  unsigned char fib[list_places_end];
  if (!word97 || doc->main.read(0, fib, sizeof fib) != sizeof fib) return lists;
  uint32_t lst_fc = get_u32(fib + list_places), lst_len = get_u32(fib + list_places + 4);
  uint32_t lfo_fc = get_u32(fib + list_places + 8), lfo_len = get_u32(fib + list_places + 12);
  if (lst_fc > table.size() || lfo_fc > table.size()) return lists;
  uint64_t from = lst_fc < lfo_fc ? lst_fc : lfo_fc;
  uint64_t to = std::max(uint64_t{lfo_fc} + lfo_len, uint64_t{lst_fc} + lst_len + level_room);
  if (to > table.size()) to = table.size();
  table_reader read = [doc, from](uint64_t pos, unsigned char *buf, size_t len) {
    return doc->table.read(from + pos, buf, len);
  };
  list_tables::parse(std::move(read), to - from, static_cast<uint32_t>(lst_fc - from), lst_len,
                     static_cast<uint32_t>(lfo_fc - from), lfo_len, &lists);
  return lists;
}

// The grpprl last read from the Data stream for sprmPHugePapx: its place
// there and its bytes (empty when it could not be read).
struct held_grpprl {
  bool read = false;
  uint32_t at = 0;
  std::vector<unsigned char> bytes;
};

// A Word 97 grpprl that is one sprmPHugePapx stands for the grpprl kept in
// the Data stream at its operand: a u16 size, then the sprms. That grpprl,
// kept in *held, or grpprl itself when it is no such sprm or the Data
// stream does not hold it. Runs that name the place held take it as it is
// instead of reading it again.
std::span<const unsigned char> huge_grpprl(std::span<const unsigned char> grpprl,
                                           const compound_stream *data, held_grpprl *held) {
  bool huge = grpprl.size() >= 6 &&
              (get_u16(grpprl.data()) == 0x6646 || get_u16(grpprl.data()) == 0x6645);
  if (!huge || data == nullptr) return grpprl;
  uint32_t at = get_u32(grpprl.data() + 2);
  if (!held->read || held->at != at) {
    held->read = true;
    held->at = at;
    held->bytes.clear();
    unsigned char size[2];
    if (data->read(at, size, 2) == 2)
      held->bytes = read_block(*data, uint64_t{at} + 2, get_u16(size));
  }
  if (held->bytes.empty()) return grpprl;
  return held->bytes;
}

// The paragraph runs of a document's FKPs, each with its style and
// paragraph sprms (which the pages and held_ keep until the next run).
class fkp_paragraph_runs : public paragraph_runs {
 public:
  fkp_paragraph_runs(std::shared_ptr<const word_source> doc, fkp_reader pages, bool word97)
      : doc_(std::move(doc)), pages_(std::move(pages)), word97_(word97) {}

  size_t first_ending_after(uint32_t fc) override { return pages_.first_ending_after(fc); }

  bool at(size_t i, paragraph_run *p) override {
    if (!pages_.has_run(i)) return false;
    const fkp_run run = pages_.run(i);
    p->fc_start = run.fc_start;
    p->fc_end = run.fc_end;
    uint16_t istd = 0;
    pages_.papx(run, &istd, &p->grpprl);
    p->istd = istd;
    if (word97_) p->grpprl = huge_grpprl(p->grpprl, doc_->has_data ? &doc_->data : nullptr, &held_);
    return true;
  }

  int char_before(uint32_t fc, bool wide) override {
    const uint32_t width = wide ? 2 : 1;
    if (fc < width) return -1;
    const uint32_t at = fc - width;
    if (at < window_at_ || fc - window_at_ > window_.size()) {
      // Paragraphs come in order: the bytes after at are read with it.
      const uint64_t size = doc_->main.size();
      if (fc > size) return -1;
      window_.resize(static_cast<size_t>(std::min<uint64_t>(window_bytes, size - at)));
      window_at_ = at;
      if (doc_->main.read(at, window_.data(), window_.size()) != window_.size()) {
        window_.clear();
        return -1;
      }
    }
    const unsigned char *c = window_.data() + (at - window_at_);
    return wide ? c[0] | (c[1] << 8) : c[0];
  }

 private:
  std::shared_ptr<const word_source> doc_;
  static constexpr size_t window_bytes = 4096;

  fkp_reader pages_;
  bool word97_;
  held_grpprl held_;
  // Bytes of the main stream read lately for char_before, from window_at_.
  std::vector<unsigned char> window_;
  uint32_t window_at_ = 0;
};

// The paragraph marks of the main text, with the paragraph runs they are
// read from.
class structure_marks : public edit_source {
 public:
  structure_marks(const std::shared_ptr<const word_source> &doc, fkp_reader pages,
                  const word_fib &fib, bool word97, numbering_tables numbering,
                  std::vector<glyph_set> font_sets)
      : runs_(doc, std::move(pages), word97),
        marks_(runs_, doc->pieces, fib.ccp[CCP_TEXT], doc->styles, std::move(numbering),
               std::move(font_sets), fib.word97) {}

  bool next(text_edit *edit) override { return marks_.next(edit); }

 private:
  fkp_paragraph_runs runs_;  // keeps the document that marks_ reads
  paragraph_marks marks_;
};

// The edits of the character properties, piece by piece and run by run in
// the order of the text: hidden and deleted text left out, capitals, and
// inserted symbols (read through symbols) in place of the characters that
// hold their places.
class character_edits : public edit_source {
 public:
  character_edits(std::shared_ptr<const word_source> doc, fkp_reader pages, bool word97,
                  inserted_symbols symbols, bool keep_deleted)
      : doc_(std::move(doc)),
        pages_(std::move(pages)),
        word97_(word97),
        symbols_(std::move(symbols)),
        keep_deleted_(keep_deleted),
        room_(doc_->main.size()) {}

  bool next(text_edit *edit) override;

 private:
  // What a run's properties make of its text.
  enum class change { none, drop, symbol, caps };

  // Adds the edits of run i, which lies in the piece at hand, to queued_,
  // and takes the characters it meets there from room_; false, adding
  // none, when they are more than room_.
  bool add_run_edits(size_t i, const fkp_run &run);

  std::shared_ptr<const word_source> doc_;
  fkp_reader pages_;
  bool word97_;
  inserted_symbols symbols_;
  bool keep_deleted_;
  size_t piece_ = 0;           // the piece at hand
  size_t run_ = 0;             // the next run in it
  bool in_piece_ = false;      // run_ is set for the piece at hand
  size_t decoded_ = SIZE_MAX;  // the run that change_ and symbol_ are of
  change change_ = change::none;
  std::u16string symbol_;      // the symbol that run shows
  std::vector<text_edit> queued_;  // edits found, not yet given
  size_t queued_next_ = 0;
  // The characters that runs may still meet. Each character of the text
  // takes a byte of the main stream at least: runs that meet more come of
  // pieces that repeat the same bytes, and the text from there on is left
  // as it stands, so that neither the edits nor the time to find them
  // outgrow the file.
  uint64_t room_;
};

bool character_edits::add_run_edits(size_t i, const fkp_run &run) {
  const text_piece &piece = doc_->pieces[piece_];
  uint64_t width = piece.wide ? 2 : 1;
  uint64_t first = piece.offset;
  uint64_t last = first + (uint64_t{piece.cp_end} - piece.cp_start) * width;
  uint64_t from = std::max<uint64_t>(run.fc_start, first);
  uint64_t to = std::min<uint64_t>(run.fc_end, last);
  if (from >= to) return true;
  text_edit edit;
  edit.cp = static_cast<uint32_t>(piece.cp_start + (from - first) / width);
  edit.cp_end = static_cast<uint32_t>(piece.cp_start + (to - first + width - 1) / width);
  if (edit.cp_end - edit.cp > room_) return false;
  room_ -= edit.cp_end - edit.cp;
  if (decoded_ != i) {
    // Each run is read once, even when several pieces hold its text.
    const char_properties base;
    char_properties p = base;
    apply_character_sprms(pages_.chpx(run), word97_, base, &p);
    char32_t shown = p.has_symbol ? symbols_.shown(p.symbol_ftc, p.symbol_char) : 0;
    symbol_.clear();
    if (p.vanish || (p.deleted && !keep_deleted_)) {
      change_ = change::drop;
    } else if (shown != 0) {
      change_ = change::symbol;
      append_utf16(shown, &symbol_);
    } else {
      change_ = p.caps || p.small_caps ? change::caps : change::none;
    }
    decoded_ = i;
  }
  if (change_ == change::none) return true;
  edit.kind = change_ == change::caps ? text_edit::CAPS : text_edit::DROP;
  queued_.push_back(edit);
  if (change_ != change::symbol) return true;
  // The symbol goes in, once for each character that holds its place.
  text_edit put;
  put.cp = edit.cp;
  for (uint32_t n = edit.cp; n < edit.cp_end; ++n) put.text += symbol_;
  queued_.push_back(std::move(put));
  return true;
}

bool character_edits::next(text_edit *edit) {
  const std::vector<text_piece> &pieces = doc_->pieces;
  while (queued_next_ == queued_.size()) {
    queued_.clear();
    queued_next_ = 0;
    if (piece_ >= pieces.size()) return false;
    const text_piece &piece = pieces[piece_];
    const uint64_t last =
        piece.offset + (uint64_t{piece.cp_end} - piece.cp_start) * (piece.wide ? 2 : 1);
    if (!in_piece_) {
      run_ = pages_.first_ending_after(piece.offset);
      in_piece_ = true;
    }
    if (piece.cp_end == piece.cp_start || !pages_.has_run(run_) ||
        pages_.run(run_).fc_start >= last) {
      ++piece_;
      in_piece_ = false;
      continue;
    }
    const fkp_run run = pages_.run(run_);
    if (!add_run_edits(run_++, run)) piece_ = pieces.size();
  }
  *edit = std::move(queued_[queued_next_++]);
  return true;
}

}  // namespace

std::vector<std::unique_ptr<edit_source>> read_structure_edits(
    const std::shared_ptr<const word_source> &doc, const word_fib &fib,
    const std::vector<glyph_set> &font_sets, bool keep_deleted, bool *marks) {
  *marks = false;
  std::vector<std::unique_ptr<edit_source>> sources;
  const compound_stream &main = doc->main, &table = doc->table;
  unsigned char head[property_fib_size];
  property_fib places;
  if (main.read(0, head, sizeof head) != sizeof head ||
      !parse_property_fib(head, sizeof head, fib.word97, &places))
    return sources;
  // Word 6/95 text reads its symbol fonts through their code pages; its
  // inserted symbols and the bullets of its numbering, kept as codes of
  // their fonts, read through the fonts' glyph sets.
  inserted_symbols symbols =
      places.word97 ? inserted_symbols::word97(font_sets)
                    : inserted_symbols::word6(read_font_table(table, places.fonts, false), places.lid);
  fkp_reader paragraphs;
  if (paragraphs.load(main, table, places.papx_bins, fkp_kind::paragraph, places.word97)) {
    numbering_tables numbering;
    numbering.lists = read_lists(doc, fib.word97);
    numbering.sections = read_sections(main, table, places.sections, places.word97);
    sources.push_back(std::make_unique<structure_marks>(
        doc, std::move(paragraphs), fib, places.word97, std::move(numbering), symbols.sets()));
    *marks = true;
  }
  auto notes = std::make_unique<edit_list>(note_marks(table, fib));
  *marks = *marks || !notes->empty();
  sources.push_back(std::move(notes));
  fkp_reader characters;
  if (characters.load(main, table, places.chpx_bins, fkp_kind::character, places.word97))
    sources.push_back(std::make_unique<character_edits>(doc, std::move(characters), places.word97,
                                                        std::move(symbols), keep_deleted));
  return sources;
}
