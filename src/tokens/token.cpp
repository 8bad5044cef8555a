#include "tokens/token.h"

#include <cstdlib>
#include <cstring>

#include "tokens/table_cells.h"
#include "util/out_of_memory.h"

namespace {

// Records of one type that are released to be used again. A document makes
// and releases hundreds of thousands of tokens and queue nodes, most of them
// short-lived; taking a released one back costs far less than a trip
// through the allocator. Records are handed out uninitialised; a released
// record holds the link to the one released before it in its own bytes.
// Builds with AddressSanitizer (QUILLO_NO_RECYCLING) hand every record
// straight back to the allocator, so that a record used after its release
// is still reported.
//
// A recycler has nothing to do when it is destroyed, so that a thread's
// recyclers are reached without a check that their destruction is
// registered: the records a thread released are deleted when it ends
// (release_at_thread_end), once it has made one.
void release_at_thread_end();

template <class T>
class recycler {
 public:
  constexpr recycler() = default;
  recycler(const recycler &) = delete;
  recycler &operator=(const recycler &) = delete;

  T *take() {
    if (recycling && released_ != nullptr) return unlink();
    release_at_thread_end();
    return new T;
  }
  void give(T *record) {
    if (recycling) {
      std::memcpy(static_cast<void *>(record), &released_, sizeof released_);
      released_ = record;
    } else {
      delete record;
    }
  }
  // Deletes the records released.
  void release_all() {
    while (released_ != nullptr) delete unlink();
  }

 private:
  static_assert(sizeof(T) >= sizeof(T *), "a released record holds a link");
#ifdef QUILLO_NO_RECYCLING
  static constexpr bool recycling = false;
#else
  static constexpr bool recycling = true;
#endif
  // The last record released, unlinked.
  T *unlink() {
    T *record = released_;
    std::memcpy(&released_, static_cast<const void *>(record), sizeof released_);
    return record;
  }

  T *released_ = nullptr;  // the last record released; it links to the one before
};

// One pair a thread: conversions on several threads share no records.
thread_local constinit recycler<token> token_records;
thread_local constinit recycler<token_queue::node> node_records;

// Deletes the thread's released records when the thread ends.
struct records_release {
  ~records_release() {
    token_records.release_all();
    node_records.release_all();
  }
};

void release_at_thread_end() {
  static thread_local records_release release;
  (void)release;
}

token_queue::node *new_node(token *t, token_queue::node *next) {
  token_queue::node *n = node_records.take();
  n->tok = t;
  n->next = next;
  return n;
}

char *copy_text(const char *text, long n) {
  char *s = static_cast<char *>(std::malloc(n + 1));
  if (s == nullptr) out_of_memory("token: malloc failure (fatal)\n");
  std::memcpy(s, text, n);
  s[n] = '\0';
  return s;
}

}  // namespace

token *new_token_n(int type, int end, const char *text, long n) {
  token *t = token_records.take();
  t->owned = 1;
  t->type = type;
  t->text = text == nullptr ? nullptr : copy_text(text, n);
  t->cols = 0;
  t->end = end;
  t->heading = 0;
  t->note = 0;
  t->picture = 0;
  t->row_span = 0;
  t->mark = 0;
  t->cells = nullptr;
  return t;
}

token *new_token(int type, int end, const char *text) {
  return new_token_n(type, end, text, text == nullptr ? 0 : std::strlen(text));
}

token *new_table_token(int end, long rows, int cols) {
  token *t = token_records.take();
  t->owned = 0;
  t->type = TOK_TABLE;
  t->rows = rows;
  t->cols = cols;
  t->end = end;
  t->heading = 0;
  t->note = 0;
  t->picture = 0;
  t->row_span = 0;
  t->mark = 0;
  t->cells = nullptr;
  return t;
}

void release_token(token *t) {
  if (t == nullptr) return;
  if (t->owned) std::free(t->text);
  delete t->cells;
  token_records.give(t);
}

void token_queue::append(token *t) {
  node *n = new_node(t, nullptr);
  *tail = n;
  tail = &n->next;
  ++count;
}

void token_queue::prepend(token *t) {
  node *n = new_node(t, head);
  head = n;
  if (count == 0) tail = &n->next;
  ++count;
}

token *token_queue::pop() {
  if (count == 0) return nullptr;
  node *n = head;
  head = n->next;
  token *t = n->tok;
  node_records.give(n);
  if (--count == 0) tail = &head;
  return t;
}

void token_queue::append_all(token_queue *other) {
  if (other == nullptr || other->count == 0) return;
  *tail = other->head;
  tail = other->tail;
  count += other->count;
  other->head = nullptr;
  other->tail = &other->head;
  other->count = 0;
}

void token_queue::prepend_all(token_queue *other) {
  if (other == nullptr || other->count == 0) return;
  *other->tail = head;
  if (count == 0) tail = other->tail;
  head = other->head;
  count += other->count;
  other->head = nullptr;
  other->tail = &other->head;
  other->count = 0;
}

void token_queue::reverse() {
  if (count == 0) return;
  node *previous = nullptr;
  node *n = head;
  node *first = head;
  while (n != nullptr) {
    node *next = n->next;
    n->next = previous;
    previous = n;
    n = next;
  }
  head = previous;
  tail = &first->next;
}

void token_queue::release_all() {
  while (count > 0) release_token(pop());
}

void token_queue::destroy(int release_self) {
  release_all();
  if (release_self) delete this;
}
