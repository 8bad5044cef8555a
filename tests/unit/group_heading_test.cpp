// Group headings in the token pipeline: where the input has them, the group
// mark (29) opens a heading that becomes one TOK_GROUP token, after whatever
// is open before it; elsewhere the mark is an ordinary control character.
#include <gtest/gtest.h>

#include <string>

#include "token_script.h"

namespace {

using token_script::pipeline;

std::string tokens(const char *script, bool group_headings) {
  pipeline p(script);
  p.reader.group_headings = group_headings;
  return token_script::drain([&] { return get_token(&p.reader); });
}

TEST(GroupHeadingTest, TheMarkOpensAHeadingAfterWhatIsOpenBeforeIt) {
  const char *const end = " /D[End of quillo output]";
  const struct {
    const char *name;
    const char *script;
    std::string expected;
  } cases[] = {
      {"after a paragraph", "body|\x1D" "Headers|head|", "P[body] /P G[Headers] P[head] /P"},
      {"inside a paragraph, which it ends", "open\x1D" "Title|x|", "P[open] /P G[Title] P[x] /P"},
      {"inside a field left open, which it closes", "alpha{ref\x1D" "Title|x|",
       "P[alpha] C[ref] /C P[] /P G[Title] P[x] /P"},
      {"inside a field's result, which it closes", "alpha{ref\x14result\x1D" "Title|x}y|",
       "P[alpha] C[ref] /C P[result] /P G[Title] P[xy] /P"},
      {"after a list, which it closes", "1. one|2. two|\x1D" "Title|x|",
       "L[enumerate] I[1. ] P[one] /P /I I[2. ] P[two] /P /I /L[enumerate] G[Title] P[x] /P"},
      {"after a table", "a~b~~\x1D" "Title|", "T[1,2] R E[a] /E E[b] /E /R /T[1,2] G[Title]"},
  };
  for (const auto &c : cases) EXPECT_EQ(c.expected + end, tokens(c.script, true)) << c.name;
}

TEST(GroupHeadingTest, WithoutHeadingsTheMarkIsDropped) {
  EXPECT_EQ("P[ab] /P /D[End of quillo output]", tokens("a\x1D" "b|", false));
}

}  // namespace
