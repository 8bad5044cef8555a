/*
 * Checks the two heading rules. entry_number reads the number or capital letter found in part of a
 * table-of-contents entry. decide_heading classifies a paragraph's text, using and consuming any
 * pending entry held in markup_state, and updates that state's heading counters and level. Each
 * case builds a fresh decision_run, so all four counters start unset at -1.
 */
#include "format/headings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// A capital letter counts by its place in the alphabet, so B gives 2 and Z gives 26. A number too
// large for an int is clamped to 2147483647.
TEST(EntryNumberTest, ReadsNumberOrCapitalBeforeWhiteSpace) {
  struct {
    const char *entry;
    // from and to are offsets into entry. The character at to is read as well, as the "Chapter
    // 2Results" case shows, so to may point at the terminating NUL but not beyond it.
    size_t from, to;
    int expected;
  } cases[] = {
      {"Chapter 2 Results", 7, 10, 2},
      {"Chapter 12 Results", 7, 11, 12},
      {"Section B Annex", 7, 10, 2},
      {"Section Z\tAnnex", 7, 10, 26},
      {"Section b Annex", 7, 10, -1},    // lower case is no number
      {"Section BC Annex", 7, 11, -1},
      {"Section 2a Annex", 7, 11, -1},
      {"Chapter  \t ", 7, 11, -1},        // only white space before the end
      {"Chapter 2Results", 7, 9, -1},     // the character at the end follows the digits
      {"Chapter 99999999999 X", 7, 20, 2147483647},
      {"ab", 2, 2, -1},
      {"ab", 2, 1, -1},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.expected, entry_number(c.entry + c.from, c.entry + c.to)) << c.entry;
  }
}

// Runs decide_heading with a copy of the entry pending (none when null).
struct decision_run {
  markup_state state;
  heading_decision d;
  void run(const char *entry, const char *text) {
    // strdup gives the state a writable heap string of its own rather than the test's literal.
    if (entry != nullptr) state.set_toc_entry(strdup(entry));
    decide_heading(&state, text, &d);
  }
  std::string counters() const {
    std::string s;
    // Prints the counters in index order, then the level; a chapter 2 entry on a fresh state gives
    // "2 0 0 0 level 1".
    for (int c : state.headings.counters) s += std::to_string(c) + " ";
    return s + "level " + std::to_string(state.headings.level);
  }
};

TEST(DecideHeadingTest, PendingEntryIsConsumedAndSetsLevel) {
  struct {
    const char *entry;
    const char *text;
    // number is what the entry held, or -1 for none. The counter at the entry's level takes that
    // number, or 1 when it is -1, and deeper counters are reset to 0. The "results" case shows the
    // match against the text is case-sensitive.
    int kind, level, number;
    const char *counters;
  } cases[] = {
      {"Results", "Results", HEADING_TOC_EQUAL, 1, -1, "-1 -1 -1 -1 level 1"},
      {"Chapter 2 Results", "Results", HEADING_TOC_TAIL, 0, 2, "2 0 0 0 level 1"},
      {"SECTION Results", "Results", HEADING_TOC_TAIL, 1, -1, "-1 1 0 0 level 2"},
      {"Section B Annex", "Annex", HEADING_TOC_TAIL, 1, 2, "-1 2 0 0 level 2"},
      {"subsection 4 Scope", "Scope", HEADING_TOC_TAIL, 2, 4, "-1 -1 4 0 level 3"},
      {"Part 3 Scope", "Scope", HEADING_TOC_TAIL, 3, -1, "-1 -1 -1 1 level 3"},
      {"x Scope", "Scope", HEADING_TOC_TAIL, 3, -1, "-1 -1 -1 1 level 3"},  // shorter than the skip
      {"Results", "results", HEADING_NONE, 0, -1, "-1 -1 -1 -1 level 1"},
      {"Other", "1 Introduction", HEADING_NONE, 0, -1, "-1 -1 -1 -1 level 1"},
  };
  for (const auto &c : cases) {
    decision_run r;
    // An item is set pending so each case can show that a pending entry wins over the item rule
    // and leaves the flag at 1.
    r.state.item_pending = 1;
    r.run(c.entry, c.text);
    EXPECT_EQ(c.kind, r.d.kind) << c.entry;
    // The level is only compared when a heading was found.
    if (c.kind != HEADING_NONE) {
      EXPECT_EQ(c.level, r.d.level) << c.entry;
    }
    EXPECT_EQ(c.number, r.d.number) << c.entry;
    EXPECT_EQ(c.counters, r.counters()) << c.entry;
    // Even when no heading results, the entry is consumed: d.entry keeps it and the state's
    // toc_entry is cleared.
    EXPECT_STREQ(c.entry, r.d.entry);
    EXPECT_EQ(nullptr, r.state.toc_entry);
    EXPECT_EQ(1, r.state.item_pending) << "a pending entry leaves the item pending";
  }
}

TEST(DecideHeadingTest, SetCounterIsKept) {
  decision_run r;
  // A counter that is already set is not overwritten by the entry's number 2, and deeper counters
  // are not reset.
  r.state.headings.counters[0] = 5;
  r.run("Chapter 2 Results", "Results");
  EXPECT_EQ("5 -1 -1 -1 level 1", r.counters());
}

TEST(DecideHeadingTest, ShortParagraphsAndItems) {
  decision_run r;
  r.run(nullptr, "1 Introduction");
  EXPECT_EQ(HEADING_NUMBERED, r.d.kind);
  EXPECT_EQ(1, r.d.level);
  EXPECT_STREQ("Introduction", r.d.rest);

  decision_run item;
  item.state.item_pending = 1;
  item.run(nullptr, "1 Introduction");
  // With an item pending, the numbered text becomes the item instead, and the flag is cleared.
  EXPECT_EQ(HEADING_ITEM, item.d.kind);
  EXPECT_EQ(0, item.state.item_pending);
  EXPECT_EQ("-1 -1 -1 -1 level 1", item.counters()) << "an item is not numbered";

  decision_run appendix;
  appendix.run(nullptr, "aPPendix");
  EXPECT_EQ(HEADING_APPENDIX, appendix.d.kind);
  EXPECT_EQ(1, appendix.d.level);
  appendix.state.headings.counters[0] = 3;
  appendix.run(nullptr, "BIBLIOGRAPHY");
  EXPECT_EQ(HEADING_BIBLIOGRAPHY, appendix.d.kind);
  EXPECT_EQ(0, appendix.d.level);
  // The bibliography sits at level 0: it keeps the first counter 3 and resets the three deeper
  // counters to 0.
  EXPECT_EQ("3 0 0 0 level 0", appendix.counters());

  // 2 + 68 gives 70 characters, one more than the 69 accepted; the 69-character prefix is still a
  // numbered heading.
  std::string seventy = "1 " + std::string(68, 'x');
  decision_run too_long;
  too_long.run(nullptr, seventy.c_str());
  EXPECT_EQ(HEADING_NONE, too_long.d.kind);
  decision_run at_limit;
  at_limit.run(nullptr, seventy.substr(0, 69).c_str());
  EXPECT_EQ(HEADING_NUMBERED, at_limit.d.kind);
}

}  // namespace
