/*
 * Exercises the HTML back-end in two ways: by feeding hand-built tokens straight into the handlers
 * of a copy of html_format, or by passing a whole input stream through convert_stream, then
 * comparing the written page. The cases cover the page header and footer, paragraphs turning into
 * headings or list items, equations, instructions written as HTML comments, table-of-contents
 * entries and the character map. A fixed date keeps the output independent of the clock. The
 * hostile-input tests scan the output to show that document text comes out escaped rather than as
 * elements.
 */
#include "html/html_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "api/convert.h"
#include "html/html_chars.h"

namespace {

// Replaces format.date so the header comment and the title read DAY on every run; each call
// returns a fresh heap string.
char *fixed_date(std::time_t) { return strdup("DAY"); }

// One token to feed to the back-end: type, role, text.
struct feed {
  int type;
  int end;
  const char *text;
};

// Everything written to out, which is closed.
std::string contents(FILE *out) {
  std::string result;
  // The handlers wrote at the current position, so reading restarts at the beginning. Closing a
  // tmpfile also deletes it.
  std::rewind(out);
  for (int c; (c = std::fgetc(out)) != EOF;) result += static_cast<char>(c);
  std::fclose(out);
  return result;
}

// Runs the tokens (between the document tokens when `document`) through a
// copy of html_format with the given width and flags; returns the output.
std::string run(const std::vector<feed> &tokens, bool document = false, int width = 76,
                unsigned flags = 0) {
  // Changing a copy keeps the width, flags and date out of the shared html_format that other tests
  // use.
  output_format format = html_format;
  format.width = width;
  format.flags = flags;
  format.date = fixed_date;
  FILE *out = std::tmpfile();
  // begin creates the state that every handler and finish receive. finish is called after the last
  // token and before the file is read.
  void *state = format.begin();
  std::vector<feed> all;
  // With document set, the tokens are wrapped in the opening and closing TOK_DOCUMENT pair, which
  // yields the header and footer seen in EmptyDocumentIsHeaderAndFooter.
  if (document) all.push_back({TOK_DOCUMENT, 0, "Converted by quillo"});
  all.insert(all.end(), tokens.begin(), tokens.end());
  if (document) all.push_back({TOK_DOCUMENT, 1, "End of quillo output"});
  for (const feed &f : all) {
    token *t = new_token(f.type, f.end, f.text);
    // The end flag picks the handler: an end token goes to on_end, any other token to on_start.
    // Each token is released as soon as its handler returns.
    const handler_pair &pair = format.handlers[f.type];
    (f.end ? pair.on_end : pair.on_start)(t, &format, out, state);
    release_token(t);
  }
  format.finish(state);
  return contents(out);
}

feed para(const char *text) { return {TOK_PARAGRAPH, 0, text}; }
const feed para_end = {TOK_PARAGRAPH, 1, nullptr};
feed list(const char *kind, int end) { return {TOK_LIST, end, kind}; }
const feed item = {TOK_ITEM, 0, "*"};
const feed item_end = {TOK_ITEM, 1, nullptr};

TEST(HtmlFormatTest, EmptyDocumentIsHeaderAndFooter) {
  EXPECT_EQ(
      "<html>\n"
      "<head>\n"
      "    <!-- quillo DAY -->\n"
      "    <META NAME=\"GENERATOR\" CONTENT=\"quillo/EX3 (OS/2; I)\">\n"
      "    <META NAME=\"Keywords\" CONTENT=\"quilloversionex3 \">\n"
      "    <TITLE>Word document (DAY)</TITLE>\n"
      "</head>\n"
      "\n"
      "<body bgcolor=\"#ffffff\" text=\"#000000\">\n"
      "\n\n</body>\n</html>\n",
      run({}, true));
}

struct paragraph_case {
  const char *name;
  std::vector<feed> tokens;
  const char *expected;
};

TEST(HtmlFormatTest, ParagraphsAndHeadings) {
  // The expected output shows H2 for a one-part number such as 1, H3 for 1.1, and H1 once a tc
  // entry has named a chapter. A bibliography paragraph stays <P>.
  const paragraph_case cases[] = {
      {"numbered heading keeps its number",
       {para("1 Introduction"), para_end, para("1.1 Scope"), para_end},
       "<H2>1 Introduction</H2>\n\n<H3>1.1 Scope</H3>\n\n"},
      {"appendix is a heading, bibliography is not",
       {para("Appendix"), para_end, para("Bibliography"), para_end},
       "<H2>Appendix</H2>\n\n<P>Bibliography</P>\n\n"},
      {"appendix after a chapter number is H1",
       {{TOK_CODE, 0, "tc \"Chapter 1 Start\""}, para("Start"), para_end, para("appendix"),
        para_end},
       "<H1>Start</H1>\n\n<H1>appendix</H1>\n\n"},
      {"paragraphs over 69 characters are never headings",
       {para("1 aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"), para_end},
       "<P>1 aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa</P>\n\n"},
      {"empty paragraph", {para(""), para_end}, "<P></P>\n\n"},
      {"escapes", {para("a < b & c > d"), para_end}, "<P>a &lt; b &amp; c &gt; d</P>\n\n"},
      {"characters and line break",
       {para("\u201Cq\u201D \u00E4\u00DF\x1F-\u2026\nnext"), para_end},
       "<P>``q'' &auml;&szlig;-...<BR>\nnext</P>\n\n"},
      {"paragraph split by a field: its first run chooses the element",
       {para("Text before"), {TOK_CODE, 0, "PAGE"}, {TOK_CODE, 1, nullptr}, para("2 after"),
        para_end},
       "<P>Text before<!-- PAGE -->2 after</P>\n\n"},
      {"list item",
       {list("itemize", 0), item, para("First"), para_end, item_end, list("itemize", 1)},
       "\n<UL>\n<Li><P>First</P>\n\n\n</UL>\n"},
      {"an empty run keeps the item pending",
       {list("enumerate", 0), item, para(""), para_end, para("First"), para_end, item_end,
        list("enumerate", 1)},
       "\n<OL>\n<Li><P>First</P>\n\n\n</OL>\n"},
      {"list kinds",
       {list("listAlpha", 0), list("listAlpha", 1), list("listalpha", 0), list("listalpha", 1)},
       "\n<OL TYPE=\"A\">\n\n</OL>\n\n<OL TYPE=\"a\">\n\n</OL>\n"},
      {"filled to the width",
       {para("one two three four"), para_end},
       "<P>one\ntwo\nthree\nfour</P>\n\n"},
  };
  for (const paragraph_case &c : cases) {
    // Only the fill case narrows the width. At 8, "<P>one two" is already 10 characters, so each
    // word goes on its own line.
    int width = std::strcmp(c.name, "filled to the width") == 0 ? 8 : 76;
    EXPECT_EQ(c.expected, run(c.tokens, false, width)) << c.name;
  }
}

TEST(HtmlFormatTest, UnknownListKindIsReportedTwiceAndBulleted) {
  testing::internal::CaptureStderr();
  // ListAlpha differs from the known listAlpha only in case. It is reported once for the start
  // token and once for the end token, and both become <UL>.
  EXPECT_EQ("\n<UL>\n\n</UL>\n", run({list("ListAlpha", 0), list("ListAlpha", 1)}));
  EXPECT_EQ(
      "Unknown list type ListAlpha treated as bulleted list\n"
      "Unknown list type ListAlpha treated as bulleted list\n",
      testing::internal::GetCapturedStderr());
}

TEST(HtmlFormatTest, PageBreakOnlyWhenWantedAndOnlyForPageBreaks) {
  // Two break tokens give at most one <HR>, so only one of them counts as a page break. Without
  // FLAG_PAGE_BREAKS even that one writes nothing.
  const std::vector<feed> breaks = {{TOK_BREAK, 0, "\x08"}, {TOK_BREAK, 0, "\x09"}};
  EXPECT_EQ("\n<HR>\n", run(breaks, false, 76, FLAG_PAGE_BREAKS));
  EXPECT_EQ("", run(breaks));
}

feed code(const char *text) { return {TOK_CODE, 0, text}; }
const feed code_end = {TOK_CODE, 1, nullptr};

TEST(HtmlFormatTest, EquationsInsideAndOutsideParagraphs) {
  // Inside a paragraph the equation is written inline between single dollars, after its EMBED
  // comment. On its own it becomes display math between $$ followed by %. With a newline it
  // becomes an eqnarray* with = set between &amp; columns.
  EXPECT_EQ("<P>x<!-- EMBED eq \\F(1,2) -->$ 1 / 2 $\nend</P>\n\n",
            run({para("x"), code("eq \\F(1,2)"), code_end, para("end"), para_end}));
  EXPECT_EQ("<!-- EMBED eq a&lt;b -->\n$$\\text{a} &lt;\\text{b} $$%\n",
            run({code("eq a<b"), code_end}));
  EXPECT_EQ(
      "<!-- EMBED eq a=b\nc -->\n\\begin{eqnarray*}\n\\text{a} &amp; = &amp; \\text{b c}\n"
      "\\end{eqnarray*}\n\n",
      run({code("eq a=b\nc"), code_end}));
}

// An instruction is an HTML comment, which the page does not show and
// nothing in the instruction ends or makes malformed: markup is escaped and
// no two hyphens stand together.
TEST(HtmlFormatTest, InstructionsAreCommentsThatNothingEnds) {
  const struct {
    const char *instruction;
    const char *expected;
  } cases[] = {
      {"<script>alert(1)</script> &", "<!-- &lt;script&gt;alert(1)&lt;/script&gt; &amp; -->\n"},
      {"a--b", "<!-- a- -b -->\n"},
      {"-->x --!> <!-- ---", "<!-- - -&gt;x - -!&gt; &lt;!- - - - - -->\n"},
      {"-x-", "<!-- -x- -->\n"},
  };
  // A hyphen followed by another hyphen gets a space inserted, so "---" becomes "- - -" and
  // neither -- nor --> can close the comment early. A lone hyphen, as in -x-, stays as it is.
  for (const auto &c : cases) {
    EXPECT_EQ(c.expected, run({code(c.instruction), code_end})) << c.instruction;
  }
  // An equation's EMBED comment is escaped the same way and opens the output, which is why find
  // returns 0.
  EXPECT_EQ(0u, run({code("eq <i>\n&"), code_end}).find("<!-- EMBED eq &lt;i&gt;\n&amp; -->\n"));
}

// A page converted from a document full of hostile field, equation and
// paragraph text holds only the elements the converter writes itself.
TEST(HtmlFormatTest, DocumentTextNeverBecomesAnElement) {
  // Raw bytes go through the full convert_stream path, so the reader decides what is a field, an
  // equation or a paragraph.
  std::istringstream document(
      "\x13<script>alert(1)</script>\x15\r"
      "x \x13" "eq \\s(<b>)\x15 b\r"
      "\x13tc \"<i>x</i>\"\x15<i>x</i>\r"
      "<img src=x onerror=alert(1)>\x07<td>\x07\x07\r");
  output_format format = html_format;
  format.date = fixed_date;
  FILE *out = std::tmpfile();
  convert_stream(document, out, format);
  std::string page = contents(out);
  // These are the tag names the converter writes itself. Any other name found after a < would be
  // document text written as markup.
  const std::set<std::string> generated = {
      "html", "/html", "head", "/head", "META", "TITLE", "/TITLE", "body", "/body", "P", "/P",
      "H2",   "/H2",   "TT",   "/TT",   "TABLE", "/TABLE", "TR", "/TR", "TD", "/TD", "!--"};
  int tags = 0;
  for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
    // A name runs from after the < to the first space, > or newline, so <!-- yields !-- and </P>
    // yields /P.
    std::size_t name_end = page.find_first_of(" >\n", at);
    std::string name = page.substr(at + 1, name_end - at - 1);
    EXPECT_TRUE(generated.count(name)) << name << " in\n" << page;
    tags++;
  }
  // Requiring more than 20 tags shows a real page was produced, so an empty page cannot pass the
  // loop above.
  EXPECT_GT(tags, 20);
  // The hostile text must still be present in escaped form, not merely removed.
  for (const char *shown : {"&lt;script&gt;", "(&lt;\\text{b} &gt;)", "&lt;i&gt;x&lt;/i&gt;",
                            "&lt;img", "&lt;td&gt;"})
    EXPECT_NE(std::string::npos, page.find(shown)) << shown << " in\n" << page;
}

TEST(HtmlFormatTest, TableOfContentsEntryChoosesTheElement) {
  testing::internal::CaptureStderr();
  // tc "Results" with \l 2 makes the matching paragraph an H2. tc Nothing lacks an opening quote
  // and is reported. The unmatched "Other" entry then keeps "2 Next" a plain paragraph.
  EXPECT_EQ("<H2>Results</H2>\n\n<P>2 Next</P>\n\n",
            run({code("tc \"Results\" \\l 2"), code_end, para("Results"), para_end,
                 code("tc Nothing"), code_end, code("tc \"Other\""), code_end, para("2 Next"),
                 para_end}));
  EXPECT_EQ("Found tc entry but no openning quote\n", testing::internal::GetCapturedStderr());
  // Section B is an entry at level 1, so it gives H2, just as a Chapter entry at level 0 gives H1.
  EXPECT_EQ("<H2>Annex</H2>\n\n", run({code("tc \"Section B Annex\""), code_end, para("Annex"),
                                        para_end}));
}

TEST(HtmlCharsTest, EscapeTranslatesEveryListedCharacterAndKeepsTheRest) {
  std::string b;
  // Listed controls, markup characters, typographic punctuation, symbols and accented letters are
  // replaced. \x7F, à and z are not in the map and pass through; in the expected text à appears as
  // the single byte E0.
  translate_into(
      &b,
      "\x0A\x1E\x1F&<>\u2026\u2018\u2019\u201C\u201D\u2013\u2014\u2122\u00A0\u2264\u00A9\u00AB"
      "\u00AE\u2265\u00BB\u00C4\u00D6\u00DC\u00DF\u00E4\u00E9\u00F1\u00F6\u00FA\u00FC\x7F\u00E0z",
      html_char_map);
  EXPECT_EQ(
      "<BR>\n-&amp;&lt;&gt;...`'``''-----(TM) &lt;=(C)&lt;&lt;(R)&gt;=&gt;&gt;"
      "&Auml;&Ouml;&Uuml;&szlig;&auml;&eacute;&ntilde;&ouml;&uacute;&uuml;\x7F\xE0z",
      b);
}

}  // namespace
