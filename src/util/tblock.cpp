/*
 * Appends fill the last chunk and, when it is full, grow links a fresh 1024-byte chunk after it;
 * the empty head has capacity 0, so the first append always grows. Copying, assignment and the
 * conversion to const char * join the chain with collect into one malloc'd string and hand it to
 * adopt, which makes that string the only chunk. release_chunks frees every chunk and points last_
 * back at the head. adopt overwrites head_.next, so it needs an empty chain first.
 */
#include "util/tblock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "util/out_of_memory.h"

namespace {

const int chunk_size = 1024;

}  // namespace

tblock::tblock() : last_(&head_) {}

tblock::tblock(const tblock &other) : last_(&head_) {
  adopt(other.collect(), "tblock::tblock(const tblock &) fatal malloc failure\n");
}

tblock::~tblock() { release_chunks(); }

tblock &tblock::operator=(const tblock &other) {
  if (this == &other) return *this;
  char *s = other.collect();
  release_chunks();
  adopt(s, "tblock:operator= fatal malloc failure\n");
  return *this;
}

void tblock::clear() { release_chunks(); }

void tblock::release_chunks() {
  chunk *c = head_.next;
  while (c != nullptr) {
    chunk *next = c->next;
    std::free(c->data);
    delete c;
    c = next;
  }
  head_.next = nullptr;
  last_ = &head_;
}

void tblock::grow() {
  char *data = static_cast<char *>(std::malloc(chunk_size));
  // A chunk is allocated only when its storage was, so one null test covers both failures.
  chunk *c = data != nullptr ? new (std::nothrow) chunk : nullptr;
  if (c == nullptr) out_of_memory(out_of_memory_message);
  c->capacity = chunk_size;
  c->data = data;
  last_->next = c;
  last_ = c;
}

void tblock::add_text(const char *s, int n) {
  if (n <= 0 || s[0] == '\0') return;
  while (n > 0) {
    if (last_->length == last_->capacity) grow();
    int room = last_->capacity - last_->length;
    int step = n < room ? n : room;
    std::memcpy(last_->data + last_->length, s, step);
    last_->length += step;
    s += step;
    n -= step;
  }
}

void tblock::add_string(const char *s) { add_text(s, static_cast<int>(std::strlen(s))); }

long tblock::length() const {
  long total = 0;
  for (const chunk *c = head_.next; c != nullptr; c = c->next) total += c->length;
  return total;
}

char *tblock::collect() const {
  // One byte more for the NUL; an empty block yields a one-byte empty string.
  char *s = static_cast<char *>(std::malloc(length() + 1));
  if (s == nullptr) {
    std::fputs("tblock::collect malloc failure\n", stderr);
    return nullptr;
  }
  char *p = s;
  for (const chunk *c = head_.next; c != nullptr; c = c->next) {
    std::memcpy(p, c->data, c->length);
    p += c->length;
  }
  *p = '\0';
  return s;
}

void tblock::adopt(char *s, const char *fatal_message) {
  if (s == nullptr) out_of_memory(fatal_message);
  chunk *c = new (std::nothrow) chunk;
  if (c == nullptr) out_of_memory(fatal_message);
  int n = static_cast<int>(std::strlen(s));
  // Capacity counts the NUL byte, so length stays below capacity and the conversion below needs no
  // second join.
  c->capacity = n + 1;
  c->length = n;
  c->data = s;
  head_.next = c;
  last_ = c;
}

tblock::operator const char *() {
  chunk *only = head_.next;
  // After adopting "abc" (capacity 4, length 3) the NUL goes at data[3]; one full 1024-byte chunk
  // fails this test and is joined.
  if (only != nullptr && only->next == nullptr && only->length < only->capacity) {
    only->data[only->length] = '\0';
    return only->data;
  }
  char *s = collect();
  if (s == nullptr) out_of_memory("tblock::const char * fatal malloc failure\n");
  release_chunks();
  adopt(s, "tblock::const char * fatal malloc failure\n");
  return head_.next->data;
}
