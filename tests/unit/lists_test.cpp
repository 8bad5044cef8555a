// The list stage and the finished token stream, as token sequences read
// from small documents.
#include "tokens/lists.h"

#include <gtest/gtest.h>

#include <string>

#include "tokens/token_reader.h"
#include "token_script.h"

namespace {

using token_script::drain;
using token_script::pipeline;

const std::string DOCUMENT_END = "/D[End of quillo output]";

// Every token that get_token delivers for script, without the document end
// token, which must come last.
std::string body(const std::string &script) {
  pipeline p(script);
  std::string all = drain([&] { return get_token(&p.reader); });
  EXPECT_TRUE(all.ends_with(DOCUMENT_END)) << all;
  all.erase(all.size() - std::min(all.size(), DOCUMENT_END.size()));
  if (!all.empty()) all.pop_back();
  return all;
}

struct list_case {
  const char *script;
  const char *expected;
};


TEST(GetTokenTest, EmptyDocumentEndsAndThenDeliversNothing) {
  pipeline p("");
  token *t = get_token(&p.reader);
  ASSERT_NE(nullptr, t);
  EXPECT_EQ(DOCUMENT_END, token_script::render(t));
  release_token(t);
  EXPECT_EQ(nullptr, get_token(&p.reader));
  EXPECT_EQ(nullptr, get_token(&p.reader));
}

TEST(ListsTest, RecognisesEachKindWithItsLabels) {
  const list_case cases[] = {
      {"1. a|2. b|3. c|",
       "L[enumerate] I[1. ] P[a] /P /I I[2. ] P[b] /P /I I[3. ] P[c] /P /I /L[enumerate]"},
      {"1.a|2.b|", "L[enumerate] I[1.] P[a] /P /I I[2.] P[b] /P /I /L[enumerate]"},
      {"1 a|2 b|", "L[enumerate] I[1 ] P[a] /P /I I[2 ] P[b] /P /I /L[enumerate]"},
      {"01. a|", "L[enumerate] I[01. ] P[a] /P /I /L[enumerate]"},
      {"00000000000001. a|", "L[enumerate] I[00000000000001. ] P[a] /P /I /L[enumerate]"},
      {"2. a|", "P[2. a] /P"},
      {"a. x|but this|", "L[listalpha] I[a.] P[x] /P /I I[b] P[this] /P /I /L[listalpha]"},
      {"A x|B|", "L[listalpha] I[A] P[x] /P /I I[B] P[] /P /I /L[listalpha]"},
      {"a. x|B. y|", "L[listalpha] I[a.] P[x] /P P[B. y] /P /I /L[listalpha]"},
      {"b. x|", "P[b. x] /P"},
      {"a.x|", "P[a.x] /P"},
      {"\u2022 x|\u2022  y|",
       "L[itemize] I[\\xE2\\x80\\xA2] P[x] /P /I I[\\xE2\\x80\\xA2] P[y] /P /I /L[itemize]"},
  };
  for (const list_case &c : cases) EXPECT_EQ(c.expected, body(c.script)) << c.script;
}

TEST(ListsTest, NumbersTooLargeForAnIntNeverWrapAround) {
  const list_case cases[] = {
      {"4294967297. x|", "P[4294967297. x] /P"},
      {"99999999999999999999 x|", "P[99999999999999999999 x] /P"},
      {"1. a|4294967298. b|", "L[enumerate] I[1. ] P[a] /P P[4294967298. b] /P /I /L[enumerate]"},
  };
  for (const list_case &c : cases) EXPECT_EQ(c.expected, body(c.script)) << c.script;
}

TEST(ListsTest, LooseRunsEndAListOrDissolveIt) {
  const list_case cases[] = {
      // One item was no list: its label goes back in front of its text.
      {"1. a|p1|p2|p3|p4|p5|", "P[1.  a] /P P[p1] /P P[p2] /P P[p3] /P P[p4] /P P[p5] /P"},
      {"2 b|1. a|p1|p2|p3|p4|p5|",
       "P[2 b] /P P[1.  a] /P P[p1] /P P[p2] /P P[p3] /P P[p4] /P P[p5] /P"},
      // The fifth loose run ends a list of two items.
      {"1. a|2. b|p1|p2|p3|p4|p5|",
       "L[enumerate] I[1. ] P[a] /P /I I[2. ] P[b] /P /I /L[enumerate] "
       "P[p1] /P P[p2] /P P[p3] /P P[p4] /P P[p5] /P"},
      // Four loose runs stay in the item.
      {"1. a|2. b|p1|p2|p3|p4|3. c|",
       "L[enumerate] I[1. ] P[a] /P /I I[2. ] P[b] /P P[p1] /P P[p2] /P P[p3] /P P[p4] /P /I "
       "I[3. ] P[c] /P /I /L[enumerate]"},
  };
  for (const list_case &c : cases) EXPECT_EQ(c.expected, body(c.script)) << c.script;
}

// A paragraph's runs after a field, and a field's result, continue the
// paragraph: they never begin an item or a list, and a paragraph counts
// once however many fields split it.
TEST(ListsTest, RunsAfterAFieldContinueTheirParagraph) {
  const list_case cases[] = {
      {"Page {PAGE \x14" "1} of 3|Next|", "P[Page ] C[PAGE ] /C P[1] P[ of 3] /P P[Next] /P"},
      {"{PAGE \x14" "1}. of 3|2. x|", "C[PAGE ] /C P[1] P[. of 3] /P P[2. x] /P"},
      {"See {tc x}1. a|2. b|", "P[See ] C[tc x] /C P[1. a] /P P[2. b] /P"},
      // A field before a paragraph's first run lets it begin an item.
      {"{tc x}1. a|2. b|",
       "C[tc x] /C L[enumerate] I[1. ] P[a] /P /I I[2. ] P[b] /P /I /L[enumerate]"},
      {"1. a|2. b{tc 1}3. c|",
       "L[enumerate] I[1. ] P[a] /P /I I[2. ] P[b] C[tc 1] /C P[3. c] /P /I /L[enumerate]"},
      {"1. a|2. b {SEQ \x14" "3}. c|",
       "L[enumerate] I[1. ] P[a] /P /I I[2. ] P[b ] C[SEQ ] /C P[3] P[. c] /P /I /L[enumerate]"},
      // An item's paragraph split into many runs stays whole in its item.
      {"1. a|2. b{tc 1}r2{tc 2}r3{tc 3}r4{tc 4}r5{tc 5}r6|",
       "L[enumerate] I[1. ] P[a] /P /I I[2. ] P[b] C[tc 1] /C P[r2] C[tc 2] /C P[r3] C[tc 3] /C "
       "P[r4] C[tc 4] /C P[r5] C[tc 5] /C P[r6] /P /I /L[enumerate]"},
      // Three loose paragraphs of five runs keep the list open for item 3.
      {"1. a|2. b|p1|p2|p3{tc}r{tc}s|3. c|",
       "L[enumerate] I[1. ] P[a] /P /I I[2. ] P[b] /P P[p1] /P P[p2] /P P[p3] C[tc] /C P[r] C[tc] "
       "/C P[s] /P /I I[3. ] P[c] /P /I /L[enumerate]"},
  };
  for (const list_case &c : cases) EXPECT_EQ(c.expected, body(c.script)) << c.script;
}

TEST(ListsTest, LooseTextOfMoreThan1024CharactersEndsTheList) {
  const std::string items = "1. a|2. b|";
  const std::string head = "L[enumerate] I[1. ] P[a] /P /I I[2. ] P[b] /P ";
  const std::string at_limit(1024, 'x');
  const std::string past_limit(1025, 'x');
  EXPECT_EQ(head + "P[" + at_limit + "] /P /I /L[enumerate]", body(items + at_limit + "|"));
  EXPECT_EQ(head + "/I /L[enumerate] P[" + past_limit + "] /P", body(items + past_limit + "|"));
  // The limit counts the loose runs together; they leave the list with it.
  EXPECT_EQ(head + "/I /L[enumerate] P[" + std::string(1000, 'x') + "] /P P[" +
                std::string(25, 'y') + "] /P",
            body(items + std::string(1000, 'x') + "|" + std::string(25, 'y') + "|"));
}

TEST(ListsTest, NestsListsInsideTheCurrentItem) {
  const list_case cases[] = {
      {"1. a|2. b|1. c|3. d|",
       "L[enumerate] I[1. ] P[a] /P /I I[2. ] P[b] /P L[enumerate] I[1. ] P[c] /P P[3. d] /P /I "
       "/L[enumerate] /I /L[enumerate]"},
      {"\u2022 a|1. b|\u2022 c|",
       "L[itemize] I[\\xE2\\x80\\xA2] P[a] /P L[enumerate] I[1. ] P[b] /P L[itemize] "
       "I[\\xE2\\x80\\xA2] P[c] /P /I "
       "/L[itemize] /I /L[enumerate] /I /L[itemize]"},
      // A nested list of one item dissolves into the enclosing item; that
      // list's own start is already out, so it ends as a list.
      {"1. a|a. b|p1|p2|p3|p4|p5|",
       "L[enumerate] I[1. ] P[a] /P P[a. b] /P /I /L[enumerate] "
       "P[p1] /P P[p2] /P P[p3] /P P[p4] /P P[p5] /P"},
  };
  for (const list_case &c : cases) EXPECT_EQ(c.expected, body(c.script)) << c.script;
}

TEST(ListsTest, TablesFieldsAndBreaksStayInsideTheirItem) {
  const list_case cases[] = {
      {"1. a|c~~2. b|",
       "L[enumerate] I[1. ] P[a] /P T[1,1] R E[c] /E /R /T[1,1] /I I[2. ] P[b] /P /I "
       "/L[enumerate]"},
      {"1. a {tc x} more#|2. b|",
       "L[enumerate] I[1. ] P[a ] C[tc x] /C P[ more] B[\\x08] P[] /P /I I[2. ] P[b] /P /I "
       "/L[enumerate]"},
  };
  for (const list_case &c : cases) EXPECT_EQ(c.expected, body(c.script)) << c.script;
}

}  // namespace
