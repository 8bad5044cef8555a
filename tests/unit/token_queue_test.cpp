/*
 * Unit tests for token_queue, a linked queue whose tail field designates the link the next append
 * fills. The helper contents walks the links from head and checks count and tail each time, so
 * every test that prints a queue also shows that the operation before it kept those fields in
 * step.
 */
#include "tokens/token.h"

#include <gtest/gtest.h>

#include <string>

namespace {

token *text_token(const char *text) { return new_token(TOK_PARAGRAPH, 0, text); }

// The queue's texts in order, joined by spaces; also checks the count and
// that tail designates the link after the last node.
std::string contents(const token_queue &q) {
  std::string s;
  int nodes = 0;
  // Walking by link rather than by node leaves link at &q.head on an empty queue, which is where
  // tail must then point.
  token_queue::node *const *link = &q.head;
  for (; *link != nullptr; link = &(*link)->next, ++nodes) {
    if (!s.empty()) s += ' ';
    s += (*link)->tok->text;
  }
  EXPECT_EQ(nodes, q.count);
  EXPECT_EQ(link, q.tail);
  return s;
}

TEST(TokenQueueTest, PopOnEmptyQueueReturnsNoneAndAppendStillWorks) {
  token_queue q;
  EXPECT_EQ(nullptr, q.pop());
  q.append(text_token("a"));
  EXPECT_EQ("a", contents(q));
}

TEST(TokenQueueTest, AppendAfterEmptyingAttachesAtTheFront) {
  token_queue q;
  q.append(text_token("a"));
  q.append(text_token("b"));
  release_token(q.pop());
  release_token(q.pop());
  EXPECT_TRUE(q.empty());
  // Popping the last node must reset tail to &head; this check and the append of c that follows
  // show the new node becomes the front.
  EXPECT_EQ("", contents(q));
  q.append(text_token("c"));
  EXPECT_EQ("c", contents(q));
}

TEST(TokenQueueTest, PrependIntoEmptyThenAppend) {
  token_queue q;
  q.prepend(text_token("a"));
  q.append(text_token("b"));
  q.prepend(text_token("z"));
  EXPECT_EQ("z a b", contents(q));
}

TEST(TokenQueueTest, MovingWholeQueues) {
  token_queue q, other, empty;
  q.append(text_token("a"));
  q.append_all(nullptr);
  q.append_all(&empty);
  q.prepend_all(nullptr);
  q.prepend_all(&empty);
  EXPECT_EQ("a", contents(q));

  other.append(text_token("b"));
  other.append(text_token("c"));
  q.append_all(&other);
  EXPECT_EQ("a b c", contents(q));
  EXPECT_EQ("", contents(other));

  other.append(text_token("x"));
  other.append(text_token("y"));
  q.prepend_all(&other);
  EXPECT_EQ("x y a b c", contents(q));
  EXPECT_EQ("", contents(other));
  other.append(text_token("again"));  // the emptied queue is usable
  EXPECT_EQ("again", contents(other));
}

TEST(TokenQueueTest, PrependAllIntoEmptyKeepsTheMovedTail) {
  token_queue q, other;
  other.append(text_token("a"));
  other.append(text_token("b"));
  // Moving into an empty queue must take over other's tail, so that c lands after b.
  q.prepend_all(&other);
  q.append(text_token("c"));
  EXPECT_EQ("a b c", contents(q));
}

TEST(TokenQueueTest, Reverse) {
  token_queue q;
  q.reverse();
  EXPECT_EQ("", contents(q));
  q.append(text_token("a"));
  q.reverse();
  EXPECT_EQ("a", contents(q));
  q.append(text_token("b"));
  q.append(text_token("c"));
  q.reverse();
  EXPECT_EQ("c b a", contents(q));
  q.append(text_token("d"));
  // After the reversal tail must designate the link after a, the old first node, so that d goes at
  // the end.
  EXPECT_EQ("c b a d", contents(q));
}

// Run under AddressSanitizer: a row count taken for a string would be freed.
TEST(TokenQueueTest, DestroyReleasesTablesWithoutTheirCounts) {
  token_queue *q = new token_queue;
  q->append(new_table_token(0, 12345, 3));
  q->append(text_token("a"));
  q->append(new_token(TOK_ROW, 0, nullptr));
  q->destroy(1);

  token_queue member;
  member.append(new_table_token(1, 7, 2));
  // The queue lives on the stack here, and destroy leaves its count at 0.
  member.destroy(0);
  EXPECT_EQ(0, member.count);
}

TEST(TokenQueueTest, TokensOwnCopiesOfTheirText) {
  char text[] = "abc";
  token *t = new_token(TOK_CELL, 1, text);
  text[0] = 'x';
  EXPECT_STREQ("abc", t->text);
  EXPECT_EQ(TOK_CELL, t->type);
  EXPECT_EQ(1, t->end);
  EXPECT_EQ(1, t->owned);
  release_token(t);
  // Only the first 2 bytes of "eq x" are copied, and the copy is terminated.
  token *part = new_token_n(TOK_CODE, 0, "eq x", 2);
  EXPECT_STREQ("eq", part->text);
  release_token(part);
  token *table = new_table_token(0, 4, 5);
  EXPECT_EQ(0, table->owned);
  EXPECT_EQ(4, table->rows);
  EXPECT_EQ(5, table->cols);
  release_token(table);
}

}  // namespace
