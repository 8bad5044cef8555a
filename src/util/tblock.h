// The growable text buffer with which the program assembles text.
//
// Text lives in a chain of chunks; appending never moves text already
// stored. When one NUL-terminated string is wanted, the chain is joined
// into a single chunk once and kept that way.
#pragma once

// One piece of storage in a tblock's chain.
struct chunk {
  int capacity = 0;       // bytes that data can hold
  int length = 0;         // bytes in use from the start of data
  char *data = nullptr;   // storage from the C allocator, owned by the chunk
  chunk *next = nullptr;  // the following chunk, or none
};

class tblock {
 public:
  // An empty block.
  tblock();
  // A block holding one joined chunk with a copy of other's text.
  // Ends the program with status 2 when memory runs out.
  tblock(const tblock &other);
  ~tblock();

  // Replaces the text by a copy of other's text, in one joined chunk.
  // Assigning a block to itself leaves it unchanged. Ends the program with
  // status 2 when memory runs out.
  tblock &operator=(const tblock &other);

  // Releases every chunk; the block is empty again.
  void clear();

  // Appends one character. Like every append, ends the program through
  // out_of_memory when memory for a new chunk cannot be had.
  void add_char(int c) {
    if (last_->length == last_->capacity) grow();
    last_->data[last_->length++] = static_cast<char>(c);
  }

  // Appends the n bytes at s; nothing when the first byte of s is NUL.
  void add_text(const char *s, int n);

  // Appends the NUL-terminated string s.
  void add_string(const char *s);

  // Number of bytes of text held.
  long length() const;

  // A new NUL-terminated copy of the whole text from the C allocator, owned
  // by the caller; none (after a message) when memory runs out.
  [[nodiscard]] char *collect() const;

  // The whole text as one NUL-terminated string owned by the block, valid
  // until the block is next changed or destroyed. Joins the chain when
  // needed; ends the program with status 2 when memory runs out.
  operator const char *();

  // The first chunk that holds text, or none when the block is empty; for
  // looking at the chain's shape.
  const chunk *first_chunk() const { return head_.next; }

 private:
  // Links a new 1024-byte chunk after last_.
  void grow();
  // Releases every chunk after the head.
  void release_chunks();
  // Makes the NUL-terminated string s (from the C allocator) the only chunk.
  void adopt(char *s, const char *fatal_message);

  chunk head_;    // never holds text; capacity 0
  chunk *last_;   // the last chunk of the chain, or &head_ when empty
};
