#include "input/open_document.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <istream>
#include <string>
#include <thread>

#include "cfb_builder.h"
#include "input/charsets/cp1252.h"
#include "input/filter/eight_bit_reader.h"
#include "input/filter/raw_document.h"
#include "input/base/utf8_append.h"
#include "input/filter/word_junk_filter.h"
#include "input/word/word_text_reader.h"

namespace {

std::string word_file(uint16_t flags) {
  word_layout layout;
  layout.flags = flags;
  layout.pieces = {{"text\r", false}};
  return build_compound_file(word_streams(layout)).bytes;
}

std::string read_all(std::streambuf *buf) {
  std::istream in(buf);
  std::string out;
  for (int c; (c = in.get()) != EOF;) out.push_back(static_cast<char>(c));
  return out;
}

enum source_kind { MEMORY, IN_PLACE, FILE_DESCRIPTOR, PIPE };

// Opens bytes held in memory (copied, or read where they lie), in a file, or
// arriving through a pipe that cannot be sought in.
document_status open_from(source_kind kind, const std::string &bytes, bool raw,
                          std::unique_ptr<document_buffer> *document) {
  if (kind == MEMORY) return open_document(bytes, {.raw = raw}, document);
  if (kind == IN_PLACE) return open_document_in_place(bytes.data(), bytes.size(), {.raw = raw}, document);
  if (kind == FILE_DESCRIPTOR) {
    char path[] = "/tmp/quillo-document-XXXXXX";
    int fd = mkstemp(path);
    EXPECT_NE(-1, fd);
    std::remove(path);
    EXPECT_EQ(static_cast<ssize_t>(bytes.size()), write(fd, bytes.data(), bytes.size()));
    lseek(fd, 0, SEEK_SET);
    return open_document(fd, {.raw = raw}, document);
  }
  // A refused document's pipe may be closed before the writer is done: the
  // write then fails instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  int ends[2];
  EXPECT_EQ(0, pipe(ends));
  std::thread writer([&bytes, fd = ends[1]] {
    // Small writes, so that the reader meets the bytes in pieces.
    for (size_t at = 0; at < bytes.size(); at += 3)
      if (write(fd, bytes.data() + at, std::min<size_t>(3, bytes.size() - at)) < 0) break;
    close(fd);
  });
  document_status status = open_document(ends[0], {.raw = raw}, document);
  // The documents are smaller than a pipe's buffer: the writer finishes
  // whatever the reader has taken so far.
  writer.join();
  return status;
}

enum reader_kind { WORD_READER, TEXT_FILTER, RAW_FILE, ENCRYPTED };

// bytes read as 8-bit text, in UTF-8.
std::string eight_bit_text(const std::string &bytes) {
  std::string text;
  for (char b : bytes) {
    char utf8[4];
    text.append(utf8, put_utf8(unicode_from_eight_bit(static_cast<unsigned char>(b)), utf8));
  }
  return text;
}

// A damaged compound file (its directory chain is empty) whose header
// declares 66,048 bytes (one sector of allocation table), with text after
// them.
std::string text_beyond_declared_size(const std::string &text) {
  std::string bytes = word_file(0).substr(0, 512);
  put_u32(&bytes, 0x2C, 1);
  put_u32(&bytes, 0x30, 0xFFFFFFFE);
  bytes.resize(66048 + 100, '\0');
  return bytes + text;
}

// Which reader each kind of file gets, from every kind of source, and what
// it delivers. A compound file from a pipe is read as far as its header
// declares it; the filter reads on to the end of the input.
TEST(OpenDocumentTest, ReadsWordStructureWhenSoundAndFiltersOtherwise) {
  std::string damaged = word_file(0);
  damaged.resize(damaged.size() - 700);
  const std::string plain = std::string(40, '\0') + "Some text that is long enough to be found.\r";
  const struct {
    const char *name;
    std::string bytes;
    bool raw;
    reader_kind expected;
    std::string text;
  } cases[] = {
      {"sound Word document", word_file(0), false, WORD_READER, "text\r"},
      {"sound Word document in raw mode", word_file(0), true, RAW_FILE, eight_bit_text(word_file(0))},
      {"sound Word document with bytes after it", word_file(0) + plain, false, WORD_READER, "text\r"},
      {"damaged compound file", damaged, false, TEXT_FILTER, "Root Entry"},
      {"damaged compound file with text beyond its declared size",
       text_beyond_declared_size(plain), false, TEXT_FILTER, plain.substr(40)},
      {"not a compound file", plain, false, TEXT_FILTER, plain.substr(40)},
      {"encrypted Word document", word_file(0x0100), false, ENCRYPTED, ""},
      {"encrypted Word document in raw mode", word_file(0x0100), true, RAW_FILE,
       eight_bit_text(word_file(0x0100))},
      {"8-bit text", plain + "Caf\xE9 \x93ok\x94 \xA3 \xB3 \x81.\r", false, TEXT_FILTER,
       plain.substr(40) + "Caf\u00E9 \u201Cok\u201D \u2264 \u2265 \u0081.\r"},
  };
  for (source_kind source : {MEMORY, IN_PLACE, FILE_DESCRIPTOR, PIPE}) {
    for (const auto &c : cases) {
      std::unique_ptr<document_buffer> buf;
      document_status status = open_from(source, c.bytes, c.raw, &buf);
      // The filter and the raw bytes come read as 8-bit text.
      auto *eight_bit = dynamic_cast<eight_bit_reader *>(buf.get());
      const std::streambuf *reader = eight_bit ? &eight_bit->source() : buf.get();
      reader_kind kind = status == DOCUMENT_ENCRYPTED                      ? ENCRYPTED
                         : dynamic_cast<const word_text_reader *>(reader)  ? WORD_READER
                         : dynamic_cast<const word_junk_filter *>(reader)  ? TEXT_FILTER
                                                                           : RAW_FILE;
      EXPECT_EQ(kind == TEXT_FILTER || kind == RAW_FILE, eight_bit != nullptr) << c.name;
      EXPECT_EQ(c.expected, kind) << c.name << " from source " << source;
      EXPECT_EQ(kind == ENCRYPTED, buf == nullptr) << c.name << " from source " << source;
      if (buf == nullptr) continue;
      EXPECT_EQ(c.text, read_all(buf.get())) << c.name << " from source " << source;
      EXPECT_FALSE(buf->read_failed()) << c.name << " from source " << source;
    }
  }
}

// Files of other kinds are refused by their first bytes, from every kind of
// source, except in raw mode; near misses go through the filter.
TEST(OpenDocumentTest, RefusesRtfZipAndPdf) {
  const std::pair<std::string, document_status> cases[] = {
      {"{\\rtf1\\ansi Hello}", DOCUMENT_RTF},
      {std::string("PK\x03\x04\x14\0\x06\0", 8), DOCUMENT_ZIP},
      {"%PDF-1.7\n", DOCUMENT_PDF},
      {"{\\rt", DOCUMENT_OPENED},
      {"PK\x03", DOCUMENT_OPENED},
      {"%PDF", DOCUMENT_OPENED},
      {" %PDF-1.7", DOCUMENT_OPENED},
  };
  for (source_kind source : {MEMORY, IN_PLACE, FILE_DESCRIPTOR, PIPE}) {
    for (const auto &[bytes, expected] : cases) {
      std::unique_ptr<document_buffer> buf;
      EXPECT_EQ(expected, open_from(source, bytes, false, &buf)) << bytes << " from " << source;
      EXPECT_EQ(expected == DOCUMENT_OPENED, buf != nullptr) << bytes;
      EXPECT_EQ(DOCUMENT_OPENED, open_from(source, bytes, true, &buf)) << bytes;
      EXPECT_EQ(bytes, read_all(buf.get())) << bytes << " from " << source;
    }
  }
}

// A descriptor that cannot be read (a directory) is unreadable, not empty.
TEST(OpenDocumentTest, AFailedReadIsReported) {
  for (bool raw : {false, true}) {
    int fd = open("/", O_RDONLY);
    ASSERT_NE(-1, fd);
    std::unique_ptr<document_buffer> buf;
    document_status status = open_document(fd, {.raw = raw}, &buf);
    if (raw) {
      ASSERT_EQ(DOCUMENT_OPENED, status);
      EXPECT_EQ("", read_all(buf.get()));
      EXPECT_TRUE(buf->read_failed());
    } else {
      EXPECT_EQ(DOCUMENT_UNREADABLE, status);
      EXPECT_EQ(nullptr, buf);
    }
  }
}

}  // namespace
