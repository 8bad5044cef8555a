// The stream buffer that delivers a Word document's character stream read
// from the document's own structure: its text in UTF-8, with Word's control
// characters as the single bytes they are.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "input/charsets/byte_text_decoder.h"
#include "input/container/compound_file.h"
#include "input/container/compound_stream.h"
#include "input/base/document_buffer.h"
#include "input/fonts/glyph_runs.h"
#include "input/word/text_edits.h"
#include "input/word/text_runs.h"
#include "input/word/word_structure.h"

class word_text_reader : public document_buffer {
 public:
  // Delivers the runs of text read from the main stream of doc, in the
  // order runs gives them: wide runs read as UTF-16, one-byte runs through
  // byte_decoder. Owns file, which holds the sectors that doc's streams
  // read. With marks_groups the literal runs carry group headings, and the
  // group mark in the document's own text is delivered as another control
  // character. With marks the inserted runs include the paragraph marks of
  // the document's structure, and the paragraph mark character in the
  // document's own text is delivered as another control character too. The
  // symbol-font characters (U+F020 to U+F0FF) of wide runs read in the font
  // that glyphs finds for them.
  word_text_reader(std::unique_ptr<compound_file> file, std::shared_ptr<const word_source> doc,
                   edited_runs runs, bool marks_groups,
                   std::unique_ptr<byte_text_decoder> byte_decoder, bool marks = false,
                   glyph_finder glyphs = {});
  word_text_reader(const word_text_reader &) = delete;
  word_text_reader &operator=(const word_text_reader &) = delete;

  // True once reading the file failed.
  bool read_failed() const override { return file_->read_failed(); }
  bool marks_groups() const override { return marks_groups_; }
  bool has_paragraph_marks() const override { return marks_; }
  const media_source *media() const override { return media_.get(); }

  // Gives the reader the pictures whose places its text marks.
  void set_media(std::unique_ptr<media_source> media) { media_ = std::move(media); }

 protected:
  // Refills the read area with the next stretch of text; end-of-file after
  // the last run, or when the file ends before the text does.
  int_type underflow() override;

 private:
  // Fills buffer_ from the run at hand; the number of bytes produced (0
  // when the run is used up or the file ends).
  size_t fill_from_run();
  // Reads count wide characters of the run at hand, from its character
  // start, into raw_buffer_ as UTF-16LE; the number read.
  size_t read_wide(size_t start, size_t count);

  static constexpr size_t buffer_chars = 32768;

  std::unique_ptr<compound_file> file_;
  bool marks_groups_;
  std::shared_ptr<const word_source> doc_;
  const compound_stream &stream_;  // doc_'s main stream
  edited_runs runs_;
  std::unique_ptr<byte_text_decoder> byte_decoder_;
  text_run run_;              // the run being read
  bool has_run_ = false;      // run_ holds a run
  bool ended_ = false;        // the last run is read, or the file ended early
  uint32_t run_done_ = 0;     // characters of it already read
  char16_t lead_ = 0;         // a lead surrogate waiting for its trail; 0: none
  // The read area (UTF-8) and the text's bytes as stored, left
  // uninitialised: a short document touches only their start.
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<unsigned char[]> raw_buffer_;
  std::u16string inserted_;  // the characters of an inserted run_
  bool marks_;               // the text carries paragraph marks
  glyph_finder glyphs_;      // the glyph set of each stretch of the stream
  std::unique_ptr<media_source> media_;  // the pictures; none: null
};
