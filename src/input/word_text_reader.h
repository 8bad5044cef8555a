// The stream buffer that delivers a Word document's character stream read
// from the document's own structure: its text in UTF-8, with Word's control
// characters as the single bytes they are.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "input/byte_text_decoder.h"
#include "input/compound_file.h"
#include "input/compound_stream.h"
#include "input/document_buffer.h"
#include "input/glyph_runs.h"
#include "input/text_runs.h"

class word_text_reader : public document_buffer {
 public:
  // Delivers the runs of text read from stream, in order: wide runs read
  // as UTF-16, one-byte runs through byte_decoder. Owns file, which holds
  // the sectors that stream reads; stream must be one of file's. With
  // marks_groups the literal runs carry group headings, and the group mark
  // in the document's own text is delivered as another control character.
  // The characters of inserted runs are taken from inserted; with marks
  // they include the paragraph marks of the document's structure, and the
  // paragraph mark character in the document's own text is delivered as
  // another control character too. The symbol-font characters (U+F020 to
  // U+F0FF) of wide runs read in the font that glyphs finds for them.
  word_text_reader(std::unique_ptr<compound_file> file, compound_stream stream,
                   std::vector<text_run> runs, bool marks_groups,
                   std::unique_ptr<byte_text_decoder> byte_decoder,
                   std::u16string inserted = {}, bool marks = false, glyph_finder glyphs = {});
  word_text_reader(const word_text_reader &) = delete;
  word_text_reader &operator=(const word_text_reader &) = delete;

  // True once reading the file failed.
  bool read_failed() const override { return file_->read_failed(); }
  bool marks_groups() const override { return marks_groups_; }
  bool has_paragraph_marks() const override { return marks_; }

 protected:
  // Refills the read area with the next stretch of text; end-of-file after
  // the last run, or when the file ends before the text does.
  int_type underflow() override;

 private:
  // Fills buffer_ from the current run; the number of bytes produced (0
  // when the run is used up or the file ends).
  size_t fill_from_run();
  // Reads count wide characters of the current run, from its character
  // start, into wide_buffer_ as UTF-16LE; the number read.
  size_t read_wide(const text_run &run, size_t start, size_t count);

  static constexpr size_t buffer_chars = 32768;

  std::unique_ptr<compound_file> file_;
  bool marks_groups_;
  compound_stream stream_;
  std::vector<text_run> runs_;
  std::unique_ptr<byte_text_decoder> byte_decoder_;
  size_t run_ = 0;            // the run being read
  uint32_t run_done_ = 0;     // characters of it already read
  char16_t lead_ = 0;         // a lead surrogate waiting for its trail; 0: none
  std::vector<char> buffer_;                 // the read area: UTF-8
  std::vector<unsigned char> raw_buffer_;    // the text's bytes as stored
  std::u16string inserted_;  // the characters of inserted runs
  bool marks_;               // the text carries paragraph marks
  glyph_finder glyphs_;      // the glyph set of each stretch of the stream
};
