#include "input/word/word_document.h"

#include <utility>
#include <vector>

#include "input/container/compound_file.h"
#include "input/fonts/font_table.h"
#include "input/fonts/glyph_runs.h"
#include "input/word/piece_table.h"
#include "input/properties/property_fib.h"
#include "input/word/story_groups.h"
#include "input/properties/style_defaults.h"
#include "input/properties/style_sheet.h"
#include "input/word/text_runs.h"
#include "input/fonts/word6_charsets.h"
#include "input/word/word_fib.h"
#include "input/word/word_structure.h"
#include "input/word/word_text_reader.h"

namespace {

// The pieces of the document's text from the piece table in table_stream;
// false when there is none or it does not parse.
bool read_piece_table(const word_fib &fib, const compound_stream &table_stream,
                      std::vector<text_piece> *pieces) {
  if (fib.lcb_clx == 0 || uint64_t{fib.fc_clx} + fib.lcb_clx > table_stream.size()) return false;
  std::vector<unsigned char> clx(fib.lcb_clx);
  if (table_stream.read(fib.fc_clx, clx.data(), clx.size()) != clx.size()) return false;
  const piece_coding coding = fib.word97 ? piece_coding::word97
                              : fib.wide6  ? piece_coding::word6_wide
                                           : piece_coding::word6;
  return parse_piece_table(clx.data(), clx.size(), coding, pieces);
}

// Whether the text from fc_min is stored two bytes a character. Word 6/95
// text is only in its extended character set. In Word 97 the stretch up to fc_mac says which when it
// fits the character count (one more for the guard mark after the stories);
// otherwise most characters of Western text have a zero high byte.
bool contiguous_text_is_wide(const word_fib &fib, const compound_stream &document) {
  if (!fib.word97) return fib.wide6;
  uint64_t chars = 0;
  for (uint32_t count : fib.ccp) chars += count;
  uint64_t span = fib.fc_mac > fib.fc_min ? fib.fc_mac - fib.fc_min : 0;
  if (span == chars || span == chars + 1) return false;
  if (chars > 0 && (span == 2 * chars || span == 2 * chars + 2)) return true;
  unsigned char sample[512];
  size_t got = document.read(fib.fc_min, sample, sizeof sample) / 2;
  size_t zero_high = 0;
  for (size_t i = 0; i < got; ++i) zero_high += sample[2 * i + 1] == 0;
  return got > 0 && zero_high * 4 >= got * 3;
}

// The runs of a document that is not fast-saved, read from fc_min without a
// piece table, as far as the main stream holds them, and its counts cut
// down to that. False when it holds none of them.
bool plan_contiguous_runs(const compound_stream &document, word_fib *fib,
                          std::vector<text_piece> *pieces, std::vector<text_run> *runs) {
  text_piece piece = contiguous_text(*fib, contiguous_text_is_wide(*fib, document), document.size());
  if (piece.cp_end == 0) return false;
  // A text cut short by the stream's end keeps what the stream holds.
  uint32_t left = piece.cp_end;
  for (uint32_t &count : fib->ccp) {
    if (count > left) count = left;
    left -= count;
  }
  *pieces = {piece};
  return plan_text_runs(*fib, *pieces, document.size(), runs);
}

// The runs that deliver the body and the notes, and the pieces they come
// from: from the piece table when it is sound; else, when the document is
// not fast-saved, from fc_min on (with *fib's counts cut down to the text
// there). False when neither way leads to text.
bool plan_document_runs(const compound_stream &document, const compound_stream &table_stream,
                        word_fib *fib, std::vector<text_piece> *pieces,
                        std::vector<text_run> *runs) {
  if (read_piece_table(*fib, table_stream, pieces) &&
      plan_text_runs(*fib, *pieces, document.size(), runs))
    return true;
  return !fib->complex && plan_contiguous_runs(document, fib, pieces, runs);
}

// How the document's one-byte text becomes UTF-8: Word 6/95 text in the
// code page of each run's font (the places and styles of its formatting
// read when has_places), compressed Word 97 text as Windows-1252.
std::unique_ptr<byte_text_decoder> byte_decoder_for(const word_fib &fib,
                                                    const compound_stream &document,
                                                    bool has_places, const property_fib &places,
                                                    const style_sheet &styles) {
  if (fib.word97 || !has_places) return std::make_unique<cp1252_text_decoder>();
  auto charsets = std::make_unique<word6_charsets>();
  charsets->load(document, places, styles);
  return charsets;
}

// How a Word 97 document's symbol-font characters read, with styles its
// style sheet: *sets gets the glyph set of each font, and the finder tells
// the set of each stretch of the text. Word 6/95 text reads its symbol fonts
// through their code pages instead, and so does a document whose
// properties cannot be read.
glyph_finder read_glyphs(const word_fib &fib, const compound_stream &document,
                         const compound_stream &table_stream, const property_fib &places,
                         const style_sheet &styles, std::vector<glyph_set> *sets) {
  if (!fib.word97) return {};
  *sets = glyph_sets_of_fonts(read_font_table(table_stream, places.fonts, true));
  style_defaults defaults;
  read_style_defaults(table_stream, places.styles, &defaults);
  return glyph_finder::read(document, table_stream, places, styles, *sets, defaults.ftc);
}

}  // namespace

std::unique_ptr<document_buffer> open_word_document(std::shared_ptr<std::istream> source,
                                                   bool story_groups, word_open_status *status,
                                                   bool keep_deleted) {
  *status = WORD_NOT_COMPOUND;
  if (!source || !compound_file::has_signature(*source)) return nullptr;
  *status = WORD_DAMAGED;
  auto file = std::make_unique<compound_file>(std::move(source));
  if (!file->load()) return nullptr;
  return open_word_document(std::move(file), story_groups, status, keep_deleted);
}

std::unique_ptr<document_buffer> open_word_document(std::unique_ptr<compound_file> file,
                                                   bool story_groups, word_open_status *status,
                                                   bool keep_deleted) {
  *status = WORD_DAMAGED;
  compound_stream document;
  if (!file->open_stream("WordDocument", &document)) return nullptr;
  unsigned char head[word_fib_size];
  size_t got = document.read(0, head, sizeof head);
  word_fib fib;
  if (!parse_word_fib(head, got, &fib)) return nullptr;
  if (fib.encrypted) {
    *status = WORD_ENCRYPTED;
    return nullptr;
  }
  // Word 6/95 keeps its piece table in the main stream itself. A missing
  // table stream leaves the piece table unreadable.
  auto doc = std::make_shared<word_source>();
  doc->main = std::move(document);
  doc->extended = fib.wide6;
  if (!fib.word97)
    doc->table = doc->main;
  else
    file->open_stream(fib.table_one ? "1Table" : "0Table", &doc->table);
  std::vector<text_run> runs;
  if (!plan_document_runs(doc->main, doc->table, &fib, &doc->pieces, &runs)) return nullptr;
  doc->has_data = file->open_stream("Data", &doc->data);
  file->drop_tables();
  // The formatting, read where the FIB leads to it.
  property_fib places;
  std::vector<glyph_set> font_sets;
  glyph_finder glyphs;
  static_assert(property_fib_size <= word_fib_size, "the head read holds the property places");
  const bool has_places = parse_property_fib(head, got, fib.word97, &places);
  if (has_places) {
    doc->styles = style_sheet::read(doc->table, places.styles, places.word97);
    glyphs = read_glyphs(fib, doc->main, doc->table, places, doc->styles, &font_sets);
  }
  bool marks = false;
  std::vector<std::unique_ptr<edit_source>> edits =
      read_structure_edits(doc, fib, font_sets, keep_deleted, &marks);
  const size_t edited = runs.size();
  if (story_groups) append_story_groups(fib, doc->pieces, doc->main, doc->table, &runs);
  std::unique_ptr<byte_text_decoder> decoder =
      byte_decoder_for(fib, doc->main, has_places, places, doc->styles);
  *status = WORD_OPENED;
  return std::make_unique<word_text_reader>(
      std::move(file), std::move(doc), edited_runs(std::move(runs), edited, std::move(edits)),
      story_groups, std::move(decoder), marks, std::move(glyphs));
}
