// Reads the document's text stream and turns each character into plain
// text or one of Word's control codes.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

// The document's text stream as the token pipeline reads it. Bytes are
// taken from the stream buffer in blocks into storage of its own, so that a
// run of plain text is scanned and copied whole instead of a character at a
// time through the stream, and the character after a 7 is looked at where
// it lies instead of being read ahead and pushed back.
class code_reader {
 public:
  // Bytes taken from the stream buffer at a time.
  static constexpr size_t block_size = 65536;

  // A reader of in's stream buffer, which the caller keeps alive and does
  // not read from otherwise. A stream that is not good, or has no buffer,
  // reads as empty.
  explicit code_reader(std::istream &in);
  code_reader(const code_reader &) = delete;
  code_reader &operator=(const code_reader &) = delete;

  // The next result: a plain byte value 32 to 255, a control code (CC_FLAG
  // | code number, see char_class.h), or -1 at the end of input or when no
  // character can be read, and on every call after that. A 7 followed by a
  // 7 is one row mark (both consumed); any other 7 is a cell mark.
  int read_code();

  // Appends to *text the plain bytes (32 to 255) that come next, as far as
  // they lie in the block in hand: the first other byte, and whatever lies
  // beyond the block, is left for read_code. Possibly appends nothing.
  void take_text(std::string *text);

  // Steps back over the byte that the last read_code returned, which must
  // have been a single byte (not a row mark), so that it is read again.
  void unread() { --next_; }

 private:
  // Makes the next block the one in hand; false at the end of input.
  bool refill();

  std::streambuf *source_;  // null once the input has ended
  // The block in hand, block_size bytes, left uninitialised: a short
  // document touches only the start of it.
  std::unique_ptr<char[]> block_;
  size_t next_ = 0;  // the next byte of the block in hand
  size_t end_ = 0;   // the end of the block in hand
};
