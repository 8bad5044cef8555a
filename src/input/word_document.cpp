/*
 * Opens a Word document from a stream. It checks the compound-file signature, loads the
 * WordDocument stream, parses its FIB, picks the table stream, reads the text pieces and plans the
 * text runs, then hands it all to a word_text_reader. *status is set before each stage, so a null
 * return tells where opening stopped: not a compound file, damaged, or encrypted.
 */
#include "input/word_document.h"

#include <utility>
#include <vector>

#include "input/compound_file.h"
#include "input/piece_table.h"
#include "input/text_runs.h"
#include "input/word_fib.h"
#include "input/word_text_reader.h"

namespace {

// The pieces of the document's text, from the piece table in table_stream
// or, for an unpieced Word 6/95 document, from the FIB alone.
bool read_pieces(const word_fib &fib, const compound_stream &table_stream,
                 std::vector<text_piece> *pieces) {
  // A document that is neither Word 97 nor complex has its text laid out by the FIB alone.
  if (!fib.word97 && !fib.complex) {
    *pieces = unpieced_text(fib);
    return true;
  }
  // The sum is taken in 64 bits, so fc_clx plus lcb_clx cannot wrap past the table stream's size.
  if (fib.lcb_clx == 0 || uint64_t{fib.fc_clx} + fib.lcb_clx > table_stream.size()) return false;
  std::vector<unsigned char> clx(fib.lcb_clx);
  // A short read counts as damage.
  if (table_stream.read(fib.fc_clx, clx.data(), clx.size()) != clx.size()) return false;
  return parse_piece_table(clx.data(), clx.size(), fib.word97, pieces);
}

}  // namespace

std::unique_ptr<document_buffer> open_word_document(std::shared_ptr<std::istream> source,
                                                   word_open_status *status) {
  *status = WORD_NOT_COMPOUND;
  if (!source || !compound_file::has_signature(*source)) return nullptr;
  *status = WORD_DAMAGED;
  auto file = std::make_unique<compound_file>(std::move(source));
  compound_stream document;
  if (!file->load() || !file->open_stream("WordDocument", &document)) return nullptr;
  unsigned char head[word_fib_size];
  size_t got = document.read(0, head, sizeof head);
  word_fib fib;
  if (!parse_word_fib(head, got, &fib)) return nullptr;
  if (fib.encrypted) {
    *status = WORD_ENCRYPTED;
    return nullptr;
  }
  // Word 6/95 keeps its piece table in the main stream itself.
  compound_stream table_stream;
  if (fib.word97) {
    if (!file->open_stream(fib.table_one ? "1Table" : "0Table", &table_stream)) return nullptr;
  } else {
    table_stream = document;
  }
  std::vector<text_piece> pieces;
  std::vector<text_run> runs;
  if (!read_pieces(fib, table_stream, &pieces) ||
      !plan_text_runs(fib, pieces, document.size(), &runs))
    return nullptr;
  *status = WORD_OPENED;
  // The reader takes ownership of file, which holds the sectors that document reads.
  return std::make_unique<word_text_reader>(std::move(file), std::move(document), std::move(runs));
}
