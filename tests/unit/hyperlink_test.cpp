/*
 * Checks link_target against HYPERLINK field instructions: only http, https and mailto targets,
 * with their scheme and the field name matched in any case, are reported, without the quotes or
 * the spaces inside them, even when the quote never closes. Other schemes, bookmarks, bare file
 * names, other field names and empty text yield false.
 */
#include "format/hyperlink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LinkTargetTest, WebAndMailTargetsOnly) {
  struct {
    const char *instruction;
    const char *target;  // null: no link
  } cases[] = {
      {" HYPERLINK \"http://example.org/\" ", "http://example.org/"},
      {"HYPERLINK \"https://example.org/a b\" \\o \"tip\"", "https://example.org/a b"},
      {"  hyperlink mailto:a@example.org \\o x", "mailto:a@example.org"},
      {"HYPERLINK\"HTTP://EXAMPLE.ORG\"", "HTTP://EXAMPLE.ORG"},
      {"HYPERLINK \" http://example.org/ \"", "http://example.org/"},
      {"HYPERLINK \"http://example.org/", "http://example.org/"},  // quote never closed
      {"HYPERLINK \"javascript:alert(1)\"", nullptr},
      {"HYPERLINK \"JavaScript:alert(1)\"", nullptr},
      {"HYPERLINK \"file:///etc/passwd\"", nullptr},
      {"HYPERLINK \"report.doc\"", nullptr},
      {"HYPERLINK \\l \"part2\"", nullptr},
      {"HYPERLINK", nullptr},
      {"HYPERLINKS \"http://example.org/\"", nullptr},
      {"INCLUDETEXT \"http://example.org/\"", nullptr},
      {"", nullptr},
  };
  for (const auto &c : cases) {
    // The sentinel shows that a rejected instruction never writes to the output string.
    std::string target = "unchanged";
    bool found = link_target(c.instruction, &target);
    EXPECT_EQ(c.target != nullptr, found) << c.instruction;
    EXPECT_EQ(c.target != nullptr ? c.target : "unchanged", target) << c.instruction;
  }
  // A null instruction is rejected even when no output string is given.
  EXPECT_FALSE(link_target(nullptr, nullptr));
}

}  // namespace
