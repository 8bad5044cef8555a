// The Base64 stream: the test vectors of RFC 4648, and a long input
// written in pieces that split its groups of three.
#include "util/base64_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The Base64 text of bytes written to the stream in pieces of piece bytes.
std::string encoded(const std::string &bytes, size_t piece) {
  std::FILE *out = std::tmpfile();
  std::FILE *stream = open_base64(out);
  for (size_t at = 0; at < bytes.size(); at += piece)
    std::fwrite(bytes.data() + at, 1, std::min(piece, bytes.size() - at), stream);
  EXPECT_EQ(0, std::fclose(stream));
  std::string text(static_cast<size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  EXPECT_EQ(text.size(), std::fread(text.data(), 1, text.size(), out));
  std::fclose(out);
  return text;
}

}  // namespace

TEST(Base64StreamTest, EncodesTheVectorsAndLongInputInPieces) {
  const char *vectors[][2] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                              {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"}};
  for (const auto &v : vectors) EXPECT_EQ(v[1], encoded(v[0], 1)) << v[0];
  // 10001 bytes: more than one block of digits, written 7 at a time and at once.
  std::string bytes;
  std::string expected;
  for (int i = 0; i < 3333; ++i) {
    bytes += std::string("\xFF\x00\x10", 3);
    expected += "/wAQ";
  }
  bytes += "\xFF\xFF";
  expected += "//8=";
  EXPECT_EQ(expected, encoded(bytes, 7));
  EXPECT_EQ(expected, encoded(bytes, bytes.size()));
}
