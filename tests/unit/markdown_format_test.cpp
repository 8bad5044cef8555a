/*
 * Runs hand-built token sequences through markdown_format and compares the exact text it writes,
 * for escaping, headings, lists, tables, equations, links, breaks and notes; line_start_escape is
 * also tested on its own. The helpers build tokens in pairs: an opening token whose second field
 * is 0 and which carries the text or label, and a closing one whose second field is 1. Each test
 * fills a table of format_case values and checks them in order, naming the case on failure.
 * Markdown's backslashes appear doubled in the expected strings because they sit in C++ literals.
 */
#include "markdown/markdown_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format_run.h"
#include "markdown/markdown_chars.h"
#include "markdown/markdown_lists.h"

namespace {

// The tokens through a copy of markdown_format with the given width and
// flags.
std::string run(const std::vector<tok> &tokens, int width = 76, unsigned flags = 0) {
  // The copy keeps each case's width and flags local; the shared markdown_format is never changed
  // by a test.
  output_format format = markdown_format;
  format.width = width;
  format.flags = flags;
  return run_format(format, tokens);
}

// An opening paragraph run; a paragraph may hold several of these before its single para_end.
tok para(const char *text) { return {TOK_PARAGRAPH, 0, text}; }
const tok para_end = {TOK_PARAGRAPH, 1, nullptr};
tok list(const char *kind) { return {TOK_LIST, 0, kind}; }
tok list_end(const char *kind) { return {TOK_LIST, 1, kind}; }
tok item(const char *label) { return {TOK_ITEM, 0, label}; }
const tok item_end = {TOK_ITEM, 1, nullptr};
tok code(const char *text) { return {TOK_CODE, 0, text}; }

// A whole paragraph of one run.
std::vector<tok> paragraph(const char *text) { return {para(text), para_end}; }

// One item of one run.
std::vector<tok> list_item(const char *label, const char *text) {
  // The label is passed through as written, so "3. " and "3." are distinct labels that the format
  // itself must parse.
  return {item(label), para(text), para_end, item_end};
}

// The tokens of several pieces, one after another.
std::vector<tok> joined(std::initializer_list<std::vector<tok>> pieces) {
  // Pieces are appended in the order given, so a case reads top to bottom as the token stream.
  std::vector<tok> all;
  for (const std::vector<tok> &piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

struct format_case {
  const char *name;
  std::vector<tok> tokens;
  const char *expected;
  // Matches run's default, so only cases that test filling need to name a width.
  int width = 76;
};

TEST(MarkdownFormatTest, TextNeverBecomesMarkup) {
  // Each case shows one way that plain text could be read as Markdown: inline markers and "&" are
  // escaped; block starts are escaped only where they begin a line, including lines that filling
  // creates at width 6; leading spaces are dropped so no indented code block forms. Inner line
  // breaks end in a backslash, a trailing one adds nothing, and an empty paragraph writes no blank
  // line.
  const format_case cases[] = {
      {"inline syntax", paragraph("*a* _b_ `c` [d](e) ![f] <g> a|b ~h~ $i$ \\j & k!"),
       "\\*a\\* \\_b\\_ \\`c\\` \\[d\\](e) !\\[f\\] \\<g\\> a\\|b \\~h\\~ \\$i\\$ \\\\j &amp; "
       "k!\n"},
      {"block starts", joined({paragraph("# a"), paragraph("- b"), paragraph("+ c"),
                               paragraph("123) d"), paragraph("300. e"), paragraph("=="),
                               paragraph(":-:")}),
       "\\# a\n\n\\- b\n\n\\+ c\n\n123\\) d\n\n300\\. e\n\n\\==\n\n\\:-:\n"},
      {"block starts that filling puts at a line start",
       paragraph("aaaaa - b ccccc 1. d eeeee # f ggggg = h"),
       "aaaaa\n\\- b\nccccc\n1\\. d\neeeee\n\\# f\nggggg\n\\= h\n", 6},
      {"no indentation that would make code", paragraph("    code?"), "code?\n"},
      {"line breaks: backslash at the line end, none at the paragraph's end",
       paragraph("one\ntwo\n- three\n"), "one\\\ntwo\\\n\\- three\n"},
      {"width 0: one line a paragraph", paragraph("one two three\nfour"),
       "one two three\\\nfour\n", 0},
      {"tabs are spaces, optional hyphens vanish", paragraph("a\tb\x1F" "c\x1E" "d"),
       "a bc-d\n"},
      {"an empty paragraph writes nothing", joined({paragraph(""), paragraph("x")}), "x\n"},
  };
  // Flags stay 0 here, so none of these cases depends on page-break output.
  for (const format_case &c : cases) EXPECT_EQ(c.expected, run(c.tokens, c.width)) << c.name;
}

TEST(MarkdownFormatTest, Headings) {
  // Heading depth follows the number: "1" gives "##" and "1.1" gives "###", while a
  // table-of-contents "Chapter" entry gives "#". A heading is never filled: at width 8 its line
  // break becomes a space. A field that splits a heading writes nothing and leaves its runs
  // joined.
  const format_case cases[] = {
      {"numbered headings keep their numbers",
       joined({paragraph("1 Introduction"), paragraph("1.1 Scope")}),
       "## 1 Introduction\n\n### 1.1 Scope\n"},
      {"a heading is one line, whatever the width, with its # escaped",
       paragraph("1 Sharp # and\nflat #"), "## 1 Sharp \\# and flat \\#\n", 8},
      {"a table-of-contents entry makes a heading",
       joined({{code("tc \"Chapter 1 Start\"")}, paragraph("Start")}), "# Start\n"},
      {"bibliography is not a heading", paragraph("Bibliography"), "Bibliography\n"},
      {"a heading split by a field is one heading",
       joined({{para("2 Res"), code("PAGE"), para("ults"), para_end}}), "## 2 Results\n"},
  };
  for (const format_case &c : cases) EXPECT_EQ(c.expected, run(c.tokens, c.width)) << c.name;
}

TEST(MarkdownFormatTest, Lists) {
  // Numbered lists keep their first number, items are separated by blank lines, and nested blocks
  // are indented to the item's content: three columns after "1. ". Numbers of ten digits are text,
  // because list markers in CommonMark allow only nine. Two lists in a row switch "-" to "+" or
  // "." to ")", so they are not read as one list.
  const format_case cases[] = {
      {"numbered list keeps its start; items are loose",
       joined({{list("enumerate")}, list_item("3. ", "c"), list_item("4. ", "d"),
               {list_end("enumerate")}}),
       "3. c\n\n4. d\n"},
      {"nested list and the item's later paragraphs are indented to its content",
       joined({{list("enumerate"), item("1. "), para("a"), para_end, list("itemize")},
               list_item("\u2022", "b"),
               {list_end("itemize"), para("more of a, long enough to wrap"), para_end, item_end,
                list_end("enumerate")}}),
       "1. a\n\n   - b\n\n   more of a, long\n   enough to wrap\n", 19},
      {"Word's labels that are numbers number the list; a number that does not follow starts "
       "a list of its own; other labels are text",
       joined({{list("labelled")}, list_item("3.", "c"), list_item("4.", "d"), list_item("3.", "e"),
               list_item("ii)", "f"), {list_end("labelled")}}),
       "3. c\n\n4. d\n\n3) e\n\nii) f\n"},
      {"lettered labels are text that starts no list",
       joined({{list("listalpha")}, list_item("a.", "x"), list_item("b", ""),
               {list_end("listalpha")}}),
       "a. x\n\nb\n"},
      {"a label that is no number of nine digits or less is text",
       joined({{list("enumerate")}, list_item("1234567890.", "x"), {list_end("enumerate")}}),
       "1234567890. x\n"},
      {"an empty item is its marker alone",
       joined({{list("itemize")}, list_item("\u2022", ""), list_item("\u2022", "x"),
               {list_end("itemize")}}),
       "-\n\n- x\n"},
      {"a list right after another takes the other delimiter",
       joined({{list("itemize")}, list_item("\u2022", "a"), {list_end("itemize"), list("itemize")},
               list_item("\u2022", "b"), {list_end("itemize"), list("enumerate")},
               list_item("1.", "c"), {list_end("enumerate"), list("enumerate")},
               list_item("1.", "d"), {list_end("enumerate")}}),
       "- a\n\n+ b\n\n1. c\n\n1) d\n"},
      {"the first block of an item may be a nested list",
       joined({{list("itemize"), item("\u2022"), list("enumerate")}, list_item("1", "x"),
               {list_end("enumerate"), item_end, list_end("itemize")}}),
       "- 1. x\n"},
  };
  for (const format_case &c : cases) EXPECT_EQ(c.expected, run(c.tokens, c.width)) << c.name;
}

// Indentation stops growing once max_list_indent is reached.
TEST(MarkdownFormatTest, DeepListsStopIndenting) {
  // Each bulleted level indents by 2 columns.
  const int marked = static_cast<int>(max_list_indent) / 2;
  // Two levels more than can be marked, each an item holding the next list.
  std::vector<tok> tokens;
  for (int i = 0; i < marked + 2; ++i) {
    tokens.push_back(list("itemize"));
    tokens.push_back(item("\u2022"));
  }
  tokens.push_back(para("deep"));
  tokens.push_back(para_end);
  // Each marked level writes "- ". If marked were 3, the text would begin "- - - " and the last
  // line would be indented by 6 spaces. Deeper levels write their label as the byte in the
  // expected text, at that same fixed indent.
  std::string markers;
  for (int i = 0; i < marked; ++i) markers += "- ";
  EXPECT_EQ(markers + "\x95\n\n" + std::string(2 * marked, ' ') + "\x95 deep\n", run(tokens));
}

TEST(MarkdownFormatTest, Tables) {
  // Alignment comes from the spaces around a header cell: spaces on both sides of " a|b\nc " give
  // ":---:", none give "---". A cell's lines are joined with " <br>", and a row that is short of
  // cells is padded with empty ones. Rows whose fourth field is 1 at the top of the table are
  // merged into the one header line. A nested table's cells come out separated by an escaped pipe.
  // Inside a list item, the table's later lines are indented by the two columns of "- ".
  const format_case cases[] = {
      {"header row, alignment from the spaces around a cell, escaped cells, a cell's lines"
       " parted by a space and a line break element",
       {{TOK_TABLE, 0, "32"}, {TOK_ROW, 0, nullptr}, {TOK_CELL, 0, "Name"}, {TOK_CELL, 1, nullptr},
        {TOK_CELL, 0, "Sum"}, {TOK_CELL, 1, nullptr}, {TOK_ROW, 1, nullptr},
        {TOK_ROW, 0, nullptr}, {TOK_CELL, 0, " a|b\nc "}, {TOK_CELL, 1, nullptr},
        {TOK_CELL, 0, "12"}, {TOK_CELL, 1, nullptr}, {TOK_ROW, 1, nullptr},
        {TOK_ROW, 0, nullptr}, {TOK_CELL, 0, "*d*"}, {TOK_CELL, 1, nullptr},
        {TOK_ROW, 1, nullptr}, {TOK_TABLE, 1, "00"}},
       "| Name | Sum |\n| :---: | --- |\n| a\\|b <br>c | 12 |\n| \\*d\\* | |\n"},
      {"a numeric column is right-aligned",
       {{TOK_TABLE, 0, "21"}, {TOK_ROW, 0, nullptr}, {TOK_CELL, 0, "1.5"}, {TOK_CELL, 1, nullptr},
        {TOK_ROW, 1, nullptr}, {TOK_ROW, 0, nullptr}, {TOK_CELL, 0, "10"},
        {TOK_CELL, 1, nullptr}, {TOK_ROW, 1, nullptr}, {TOK_TABLE, 1, "00"}},
       "| 1.5 |\n| ---: |\n| 10 |\n"},
      {"the header rows at the top are the header line, their texts lines of its cells;"
       " a nested table's rows are lines of its cell",
       {{TOK_TABLE, 0, "32"}, {TOK_ROW, 0, nullptr, 1}, {TOK_CELL, 0, "Top"}, {TOK_CELL, 1, nullptr},
        {TOK_CELL, 0, "B"}, {TOK_CELL, 1, nullptr}, {TOK_ROW, 1, nullptr},
        {TOK_ROW, 0, nullptr, 1}, {TOK_CELL, 0, "Sub"}, {TOK_CELL, 1, nullptr},
        {TOK_CELL, 0, ""}, {TOK_CELL, 1, nullptr}, {TOK_ROW, 1, nullptr},
        {TOK_ROW, 0, nullptr}, {TOK_CELL, 0, "x\n\x1C" "1\x1B" "2\x1B\x1A\x19"},
        {TOK_CELL, 1, nullptr}, {TOK_CELL, 0, "y"}, {TOK_CELL, 1, nullptr}, {TOK_ROW, 1, nullptr},
        {TOK_TABLE, 1, "00"}},
       "| Top <br>Sub | B |\n| --- | --- |\n| x <br>1 \\| 2 | y |\n"},
      {"an empty table", {{TOK_TABLE, 0, "00"}, {TOK_TABLE, 1, "00"}},
       "\\[empty tabel ignored\\]\n"},
      {"a table in a list item is indented to its content",
       {list("itemize"), item("\u2022"), {TOK_TABLE, 0, "11"}, {TOK_ROW, 0, nullptr},
        {TOK_CELL, 0, "x"}, {TOK_CELL, 1, nullptr}, {TOK_ROW, 1, nullptr}, {TOK_TABLE, 1, "00"},
        item_end, list_end("itemize")},
       "- | x |\n  | --- |\n"},
  };
  // Every case's width is passed, so the default of 76 holds unless a case names another.
  for (const format_case &c : cases) EXPECT_EQ(c.expected, run(c.tokens, c.width)) << c.name;
}

TEST(MarkdownFormatTest, EquationsFieldsAndBreaks) {
  // A code token whose fourth field is 1 has a result, and only then is a HYPERLINK written as a
  // link. The case with 0 writes just the runs. The link text is the run after the field's end
  // token, escaped. In the address, spaces and angle brackets are percent-encoded, and
  // parentheses, "&" and the trailing backslash are escaped with a backslash. An equation on
  // several lines becomes an array whose "=" sits in the middle column.
  const format_case cases[] = {
      {"an equation of its own is display math",
       {code("eq \\f(1,2)"), {TOK_CODE, 1, nullptr}}, "$${1 \\over 2}$$\n"},
      {"inline math stays on one line when the paragraph is filled",
       {para("see"), code("eq a<b"), para("here"), para_end},
       "see\n$\\text{a} \\lt \\text{b}$\nhere\n", 8},
      {"several lines are the rows of an array",
       {code("eq a=1\n2"), {TOK_CODE, 1, nullptr}},
       "$$\\begin{array}{rcl} \\text{a}  & = & 1 \\\\ 2 \\end{array}$$\n"},
      {"a link to a web or mail address",
       {para("see"), {TOK_CODE, 0, " HYPERLINK \"http://a.b/x y(1)&amp;<z>\\\" ", 1},
        {TOK_CODE, 1, nullptr}, para("the *page*"), para(" now"), para_end},
       "see[the \\*page\\*](http://a.b/x%20y\\(1\\)\\&amp;%3Cz%3E\\\\) now\n"},
      {"a \"!\" before a link is escaped, or it would make an image",
       {para("Go!"), {TOK_CODE, 0, "HYPERLINK \"http://a.b/\"", 1}, {TOK_CODE, 1, nullptr},
        para("here"), para_end},
       "Go\\![here](http://a.b/)\n"},
      {"no link to another address, nor without a result",
       {para("a "), {TOK_CODE, 0, "HYPERLINK \"javascript:x()\"", 1}, para("b "),
        {TOK_CODE, 0, "HYPERLINK \"http://a.b/\"", 0}, para("c"), para_end},
       "a b c\n"},
      {"other field instructions leave no trace",
       {para("a"), code("PAGE \\* MERGEFORMAT"), para("b"), para_end}, "ab\n"},
      {"a page break is a thematic break between the parts of its paragraph",
       {para("before"), {TOK_BREAK, 0, "\x08"}, para("after"), para_end},
       "before\n\n***\n\nafter\n"},
  };
  // FLAG_PAGE_BREAKS makes a page break write "***" as a thematic break.
  for (const format_case &c : cases)
    EXPECT_EQ(c.expected, run(c.tokens, c.width, FLAG_PAGE_BREAKS)) << c.name;
  // Without the flag the break writes nothing, yet the runs before and after it still form two
  // paragraphs.
  EXPECT_EQ("a\n\nb\n", run({para("a"), {TOK_BREAK, 0, "\x08"}, para("b"), para_end}))
      << "without -p a page break writes nothing but still parts the paragraph";
}

// A reference to note n, and the first run of note n's text.
tok reference(int n) { return {TOK_BREAK, 0, "\x09", 0, n}; }
// The fifth field n marks this run as the start of note n's text; reference sets the same field on
// a break token with text \x09.
tok note_start(const char *text, int n) { return {TOK_PARAGRAPH, 0, text, 0, n}; }

TEST(MarkdownFormatTest, Notes) {
  // A table with one cell, used to put a reference right before a table.
  const std::vector<tok> one_cell_table = {
      {TOK_TABLE, 0, "11"}, {TOK_ROW, 0, nullptr}, {TOK_CELL, 0, "x"},
      {TOK_CELL, 1, nullptr}, {TOK_ROW, 1, nullptr}, {TOK_TABLE, 1, "00"}};
  // References become [^n] where the marks stand, and each note becomes a definition "[^n]:" that
  // drops the leading space of its text. At width 13, the note's later lines and blocks are
  // indented by four columns. A note that nothing refers to, like note 3 here, is written as plain
  // text. A group token closes the last note before its "## Comments" heading.
  const format_case cases[] = {
      {"references go where the marks stand; each note is a definition",
       {para("Wells"), reference(1), para(" and pumps"), reference(2), para(""), para_end,
        note_start("", 1), para(" Dry *wells*"), para_end, note_start("Pumps", 2), para_end},
       "Wells[^1] and pumps[^2]\n\n[^1]: Dry \\*wells\\*\n\n[^2]: Pumps\n"},
      {"a note's later blocks are indented; its lines are filled within them",
       {para("a"), reference(1), para_end, note_start("one two three", 1), para_end,
        para("four five six"), para_end},
       "a[^1]\n\n[^1]: one two\n    three\n\n    four five\n    six\n", 13},
      {"a mark before a paragraph's first run starts it",
       joined({{list("enumerate"), item("1."), reference(1), para("first"), para_end, item_end,
                list_end("enumerate"), note_start("n", 1), para_end}}),
       "1. [^1]first\n\n[^1]: n\n"},
      {"a mark in a cell follows the cell's text",
       {{TOK_TABLE, 0, "11"}, {TOK_ROW, 0, nullptr}, {TOK_CELL, 0, "x|"}, {TOK_CELL, 1, nullptr},
        reference(1), {TOK_ROW, 1, nullptr}, {TOK_TABLE, 1, "00"}, note_start("n", 1), para_end},
       "| x\\|[^1] |\n| --- |\n\n[^1]: n\n"},
      {"a mark before a table is a paragraph of its own",
       joined({{reference(1)}, one_cell_table, {note_start("n", 1), para_end}}),
       "[^1]\n\n| x |\n| --- |\n\n[^1]: n\n"},
      {"a \"!\" before a reference is escaped",
       {para("Wow!"), reference(1), para_end, note_start("n", 1), para_end},
       "Wow\\![^1]\n\n[^1]: n\n"},
      {"an empty note is an empty definition",
       {para("a"), reference(1), reference(2), para_end, note_start("", 1), para_end,
        note_start("b", 2), para_end},
       "a[^1][^2]\n\n[^1]:\n\n[^2]: b\n"},
      {"a note nothing refers to is kept as text",
       joined({paragraph("a"), {note_start("lost", 3), para_end}}), "a\n\nlost\n"},
      {"a group heading ends the last note",
       joined({{para("a"), reference(1), para_end, note_start("n", 1), para_end,
                {TOK_GROUP, 0, "Comments"}},
               paragraph("c")}),
       "a[^1]\n\n[^1]: n\n\n## Comments\n\nc\n"},
  };
  // No case sets FLAG_PAGE_BREAKS, since none of them holds a page break.
  for (const format_case &c : cases) EXPECT_EQ(c.expected, run(c.tokens, c.width)) << c.name;
}

// line_start_escape returns the offset where a backslash keeps a line from being read as a block
// start, or -1 when none is needed.
TEST(MarkdownFormatTest, LineStarts) {
  struct line_case {
    const char *line;
    // Examples: "123." gives 3, just before the dot of a list marker; "#a" gives -1 because a
    // heading needs a space or the line's end after its "#"; ":-" gives 0 as a possible table
    // delimiter row, but ":" alone gives -1.
    long backslash_at;
  };
  const line_case cases[] = {
      {"#", 0},    {"## a", 0},  {"#a", -1},   {"- a", 0},   {"--", 0},    {"-a", -1},
      {"+", 0},    {"+ a", 0},   {"+1", -1},   {"===", 0},   {"= a", 0},   {"=a", -1},
      {":-", 0},   {":", -1},    {": a", -1},  {"123.", 3},  {"1) a", 1},  {"3.1a", -1},
      {"1", -1},   {"1a.", -1},  {"a.", -1},   {"\\#", -1}, {"", -1},
      {"123456789. a", 9},       {"1234567890. a", -1},
  };
  // The length is passed separately, so the function reads exactly that many characters, and the
  // empty line has length 0.
  for (const line_case &c : cases)
    EXPECT_EQ(c.backslash_at, line_start_escape(c.line, std::char_traits<char>::length(c.line)))
        << c.line;
}

}  // namespace
