/*
 * Tests a text buffer built from a chain of chunks. Characters go into chunks of capacity 1024.
 * Converting the block to `const char *` joins the chain into one chunk that is one byte larger
 * than its text, and later appends fill that spare byte before a new chunk is chained. Copies,
 * assignment, `collect` and `clear` are checked against the same chain layout.
 */
#include "util/tblock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The capacities of the block's chunks, in chain order.
std::vector<int> capacities(const tblock &b) {
  std::vector<int> result;
  // Follows the `next` links from the first chunk, so a cleared block with no chunk yields an
  // empty vector.
  for (const chunk *c = b.first_chunk(); c != nullptr; c = c->next) result.push_back(c->capacity);
  return result;
}

void add_chars(tblock &b, int n, char c = 'x') {
  for (int i = 0; i < n; ++i) b.add_char(c);
}

TEST(TblockTest, EmptyBlockConvertsToEmptyString) {
  tblock b;
  EXPECT_STREQ("", static_cast<const char *>(b));
  EXPECT_EQ(0, b.length());
  // Converting an empty block leaves one chunk of capacity 1.
  EXPECT_EQ(std::vector<int>{1}, capacities(b));
}

TEST(TblockTest, ChunksOf1024JoinIntoOneWithASpareByte) {
  // For 1025 characters, 1024 fill the first chunk and 1 goes into a second, so before conversion
  // the chain is {1024, 1024}; joining gives one chunk of 1025 + 1 = 1026.
  const struct {
    int chars;
    std::vector<int> before;
    int joined;
  } cases[] = {{1, {1024}, 1024},  // one chunk with room: no join
               {1023, {1024}, 1024},
               {1024, {1024}, 1025},  // full: joined to make room for the NUL
               {1025, {1024, 1024}, 1026},
               {3000, {1024, 1024, 1024}, 3001}};
  for (const auto &c : cases) {
    tblock b;
    std::string expected;
    for (int i = 0; i < c.chars; ++i) {
      char ch = static_cast<char>('a' + i % 26);
      b.add_char(ch);
      expected += ch;
    }
    // Capacities must be read before the conversion, because the conversion replaces the chain.
    EXPECT_EQ(c.before, capacities(b)) << c.chars;
    EXPECT_EQ(expected, static_cast<const char *>(b)) << c.chars;
    EXPECT_EQ(std::vector<int>{c.joined}, capacities(b)) << c.chars;
    EXPECT_EQ(c.chars, b.length());
  }
}

TEST(TblockTest, SecondConversionReturnsTheSameStorage) {
  tblock b;
  add_chars(b, 1500);
  // The second conversion finds a single chunk and does not join again, so both pointers match.
  const char *first = b;
  const char *second = b;
  EXPECT_EQ(first, second);
}

TEST(TblockTest, AppendingAfterAJoinUsesTheSpareByteThenANewChunk) {
  tblock b;
  add_chars(b, 1025);
  // Converted only to join the 1025 characters into one chunk of 1026.
  static_cast<void>(static_cast<const char *>(b));
  const chunk *joined = b.first_chunk();
  // 'y' is character 1026 and takes the spare byte, so the joined chunk stays first and keeps its
  // capacity.
  b.add_char('y');
  EXPECT_EQ(std::vector<int>{1026}, capacities(b));
  EXPECT_EQ(joined, b.first_chunk());
  // The joined chunk is now full, so 'z' starts a new 1024 chunk.
  b.add_char('z');
  EXPECT_EQ((std::vector<int>{1026, 1024}), capacities(b));
  std::string text = static_cast<const char *>(b);
  EXPECT_EQ(1027u, text.size());
  // Offsets 1024 to 1026 are the last 'x', then 'y' and 'z'.
  EXPECT_EQ("xyz", text.substr(1024));
}

TEST(TblockTest, AddText) {
  tblock b;
  b.add_text("\0abc", 4);  // a leading NUL appends nothing
  EXPECT_EQ(0, b.length());
  // The count limits the copy to "ab".
  b.add_text("abc", 2);
  add_chars(b, 1020);
  std::string long_text(2000, 'q');
  // 2 + 1020 + 2000 = 3022 characters need three 1024 chunks (3072 bytes).
  b.add_text(long_text.c_str(), static_cast<int>(long_text.size()));
  EXPECT_EQ((std::vector<int>{1024, 1024, 1024}), capacities(b));
  EXPECT_EQ("ab" + std::string(1020, 'x') + long_text, static_cast<const char *>(b));
}

TEST(TblockTest, CollectGivesTheCallerACopy) {
  tblock b;
  add_chars(b, 1030, 'c');
  char *s = b.collect();
  ASSERT_NE(nullptr, s);
  EXPECT_EQ(std::string(1030, 'c'), s);
  // After `collect` the caller owns the copy and releases it with `free`.
  EXPECT_EQ((std::vector<int>{1024, 1024}), capacities(b));  // the chain is untouched
  std::free(s);
}

TEST(TblockTest, CopyAndAssignmentHoldOneJoinedChunk) {
  tblock b;
  add_chars(b, 1100, 'k');
  // A copy holds the text joined into one chunk of 1100 + 1.
  tblock copy(b);
  EXPECT_EQ(std::vector<int>{1101}, capacities(copy));
  EXPECT_EQ(std::string(1100, 'k'), static_cast<const char *>(copy));

  tblock target;
  add_chars(target, 5, 'z');
  // Assignment replaces the target's own 5 characters with the joined text.
  target = b;
  EXPECT_EQ(std::vector<int>{1101}, capacities(target));
  EXPECT_EQ(std::string(1100, 'k'), static_cast<const char *>(target));
  b.add_char('!');  // the copies do not share storage
  EXPECT_EQ(1100, target.length());

  tblock &self = b;
  // Self-assignment must leave the text intact and writable.
  b = self;
  EXPECT_EQ(std::string(1100, 'k') + "!", static_cast<const char *>(b));
}

TEST(TblockTest, ClearEmptiesTheBlock) {
  tblock b;
  add_chars(b, 2000);
  b.clear();
  // After `clear` the block has no chunk, and a later add starts a new chain.
  EXPECT_EQ(nullptr, b.first_chunk());
  b.add_char('n');
  EXPECT_STREQ("n", static_cast<const char *>(b));
}

}  // namespace
