/*
 * Tests which reader open_document_stream picks for a file on disk. word_file builds a compound
 * file whose single piece is "text\r", with the given flags. Each case is written over one
 * temporary file and opened in raw or normal mode. An eight_bit_reader, if present, is unwrapped
 * to its source, and the source's type is found by dynamic_cast. The cases show raw mode yields a
 * raw file even for an encrypted document.
 */
#include "driver/document_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "cfb_builder.h"
#include "input/eight_bit_reader.h"
#include "input/word_junk_filter.h"
#include "input/word_text_reader.h"

namespace {

std::string word_file(uint16_t flags) {
  word_layout layout;
  layout.flags = flags;
  layout.pieces = {{"text\r", false}};
  return build_compound_file(word_streams(layout)).bytes;
}

enum reader_kind { WORD_READER, TEXT_FILTER, RAW_FILE, ENCRYPTED };

// Which reader the driver takes for each kind of file.
TEST(DocumentStreamTest, ReadsWordStructureWhenSoundAndFiltersOtherwise) {
  // Cutting the last 700 bytes makes the compound file damaged, so the filter is expected in place
  // of the Word reader.
  std::string damaged = word_file(0);
  damaged.resize(damaged.size() - 700);
  const struct {
    const char *name;
    std::string bytes;
    int raw;
    reader_kind expected;
  } cases[] = {
      {"sound Word document", word_file(0), 0, WORD_READER},
      {"sound Word document in raw mode", word_file(0), 1, RAW_FILE},
      {"damaged compound file", damaged, 0, TEXT_FILTER},
      {"not a compound file", std::string(40, '\0') + "Some text that is long enough to be found.\r", 0,
       TEXT_FILTER},
      {"encrypted Word document", word_file(0x0100), 0, ENCRYPTED},
      {"encrypted Word document in raw mode", word_file(0x0100), 1, RAW_FILE},
  };
  // mkstemp creates the file once. It is then truncated and rewritten for each case and removed at
  // the end.
  char path[] = "/tmp/quillo-document-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_NE(-1, fd);
  close(fd);
  for (const auto &c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    int encrypted = -1;
    std::unique_ptr<std::streambuf> buf = open_document_stream(path, c.raw, &encrypted);
    // The filter and the raw file come read as 8-bit text.
    auto *eight_bit = dynamic_cast<eight_bit_reader *>(buf.get());
    const std::streambuf *source = eight_bit ? &eight_bit->source() : buf.get();
    // Setting encrypted to 1 takes priority. Otherwise the source's dynamic type decides, and
    // anything neither Word reader nor filter counts as a raw file.
    reader_kind kind = encrypted == 1                                      ? ENCRYPTED
                       : dynamic_cast<const word_text_reader *>(source)    ? WORD_READER
                       : dynamic_cast<const word_junk_filter *>(source)    ? TEXT_FILTER
                                                                           : RAW_FILE;
    // Only the Word reader and the encrypted result come without an eight_bit_reader around them.
    EXPECT_EQ(kind == WORD_READER || kind == ENCRYPTED, eight_bit == nullptr) << c.name;
    EXPECT_EQ(c.expected, kind) << c.name;
    EXPECT_EQ(kind == ENCRYPTED, buf == nullptr) << c.name;
  }
  std::remove(path);
}

}  // namespace
