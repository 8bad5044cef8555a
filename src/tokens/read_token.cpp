#include "tokens/read_token.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tokens/eq_scan.h"
#include "tokens/raw_reader.h"
#include "util/out_of_memory.h"

namespace {

void *merge_alloc(void *old, long size) {
  void *p = std::realloc(old, size);
  if (p == nullptr) out_of_memory("Malloc read_token::malloc failure (fatal)\n");
  return p;
}

// The text of the equation field that merges lengthen, with its length and
// the capacity of its storage, so that a field that absorbs many runs and
// fields grows by amortised appends. The token keeps owning a valid
// NUL-terminated text throughout.
class field_text {
 public:
  explicit field_text(token *field)
      : field_(field), length_(std::strlen(field->text)), capacity_(length_ + 1) {}

  // Appends the n bytes at s.
  void append(const char *s, long n) {
    if (length_ + n + 1 > capacity_) {
      capacity_ = 2 * (length_ + n + 1);
      field_->text = static_cast<char *>(merge_alloc(field_->text, capacity_));
    }
    std::memcpy(field_->text + length_, s, n);
    length_ += n;
    field_->text[length_] = '\0';
  }

 private:
  token *field_;
  long length_;
  long capacity_;
};

// The run t before the equation field in lookahead: moves the arithmetic at
// the end of t's text to the front of the field's instruction.
void merge_head(token *t, token *field) {
  long n = std::strlen(t->text);
  long h = eq_head_start(t->text, n);
  if (h >= n - 1) return;
  long rest = std::strlen(field->text + 3);
  char *text = static_cast<char *>(merge_alloc(nullptr, 3 + (n - h) + rest + 1));
  std::memcpy(text, field->text, 3);
  std::memcpy(text + 3, t->text + h, n - h);
  std::memcpy(text + 3 + (n - h), field->text + 3, rest + 1);
  std::free(field->text);
  field->text = text;
  t->text[h] = '\0';
}

// A paragraph run: when an equation field follows, hands it the run's
// arithmetic; the token after the run waits in lookahead.
token *read_run(token_reader *reader, token *t) {
  token *n = next_raw_token(reader);
  if (n == nullptr) return t;
  reader->lookahead = n;
  if (is_eq_field(n)) merge_head(t, n);
  return t;
}

// An equation field: absorbs the arithmetic that follows it and the
// equation fields that follow it directly, looking again after each merge.
token *read_eq_field(token_reader *reader, token *t) {
  field_text text(t);
  for (;;) {
    token *e = next_raw_token(reader);
    if (e == nullptr) return t;
    if (e->type != TOK_CODE || !e->end) {
      std::fprintf(stderr, "Unexpected value of nntok: type %d end %d\n", e->type, e->end);
    }
    token *n = next_raw_token(reader);
    if (n == nullptr) {
      reader->raw_queue.prepend(e);
      return t;
    }
    if (is_paragraph_run(n)) {
      long k = eq_tail_end(n->text);
      if (k > 0) {
        text.append(n->text, k);
        long rest = std::strlen(n->text + k);
        if (rest == 0) {
          // All arithmetic: the run is gone and the field is examined again.
          release_token(n);
          reader->raw_queue.prepend(e);
          continue;
        }
        std::memmove(n->text, n->text + k, rest + 1);
      }
    } else if (is_eq_field(n)) {
      // The second field's end token now closes the joined field.
      text.append(n->text + 3, std::strlen(n->text + 3));
      release_token(e);
      release_token(n);
      continue;
    }
    reader->raw_queue.prepend(n);
    reader->raw_queue.prepend(e);
    return t;
  }
}

}  // namespace

bool is_paragraph_run(const token *t) {
  return t->type == TOK_PARAGRAPH && !t->end && t->text != nullptr;
}

bool is_eq_field(const token *t) {
  return t->type == TOK_CODE && !t->end && t->text != nullptr &&
         std::strncmp(t->text, "eq ", 3) == 0;
}

token *read_token(token_reader *reader) {
  token *t = reader->lookahead;
  reader->lookahead = nullptr;
  if (t == nullptr) t = next_raw_token(reader);
  if (t == nullptr) return nullptr;
  if (is_paragraph_run(t)) return read_run(reader, t);
  if (is_eq_field(t)) return read_eq_field(reader, t);
  return t;
}
