// Texts with paragraph marks, as a Word document's reader delivers them,
// through the whole pipeline into each format: document headings, automatic
// lists with Word's labels, typed numbers that make no heading, and typed
// lists that end where the document says.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "api/convert.h"
#include "html/html_format.h"
#include "latex/latex_format.h"
#include "markdown/markdown_format.h"
#include "text/text_format.h"

namespace {

char *fixed_date(std::time_t) { return strdup("DAY"); }

// The body of what format writes for text (with or without marks): the
// part after the header line that ends with header_end.
std::string convert(const output_format &base, const std::string &text, bool marks,
                    const char *header_end = nullptr) {
  output_format format = base;
  format.date = fixed_date;
  std::istringstream in(text);
  FILE *out = std::tmpfile();
  convert_stream(in, out, format, false, marks);
  std::string result;
  std::rewind(out);
  for (int c; (c = std::fgetc(out)) != EOF;) result += static_cast<char>(c);
  std::fclose(out);
  if (header_end != nullptr) result = result.substr(result.find(header_end) + std::strlen(header_end));
  return result;
}

std::string html(const std::string &text, bool marks = true) {
  std::string page = convert(html_format, text, marks, "text=\"#000000\">\n");
  return page.substr(0, page.find("\n</body>"));
}

std::string latex(const std::string &text) {
  std::string page = convert(latex_format, text, true, "\\begin{document}\n");
  return page.substr(0, page.find("\\end{document}"));
}

// A paragraph mark with the given contents.
std::string mark(const char *contents) { return "\x0F" + std::string(contents) + "\x0F"; }

const std::string headings =
    mark("H1") + "Travel\r" + mark("") + "Body text.\r" + mark("H2") + "By train\r" + mark("H5") + "Fares\r";

TEST(ParagraphMarksTest, DocumentHeadingsByLevel) {
  EXPECT_EQ("<H1>Travel</H1>\n\n<P>Body text.</P>\n\n<H2>By train</H2>\n\n<H5>Fares</H5>\n\n\n",
            html(headings));
  EXPECT_EQ("\\section*{Travel}\n\nBody text.\n\n\\subsection*{By train}\n\n\\subparagraph*{Fares}\n\n",
            latex(headings));
  // In plain text a heading stays a paragraph.
  EXPECT_EQ("Travel\n\nBody text.\n\nBy train\n\nFares\n\n", convert(text_format, headings, true));
}

// Bullets, numbers 1, 2, 3 and other labels, nested, then a body paragraph
// that ends them all.
const std::string lists =
    mark("L0b\xE2\x80\xA2") + "Bag\r" + mark("L0b\xE2\x80\xA2") + "Stove\r" + mark("L1n1.") + "Gas\r" +
    mark("L1n2.") + "Matches\r" + mark("L2oa)") + "Dry\r" + mark("") + "After\r" +
    mark("L0n3.") + "Third\r";

TEST(ParagraphMarksTest, AutomaticListsInText) {
  // Labels stand right-aligned before the text, four columns a level.
  EXPECT_EQ("\n  o Bag\n\n"
            "\n  o Stove\n\n"
            "\n     1. Gas\n\n"
            "\n     2. Matches\n\n"
            "\n         a) Dry\n\n"
            "After\n\n"
            "\n 3. Third\n\n",
            convert(text_format, lists, true));
}

TEST(ParagraphMarksTest, AutomaticListsInHtml) {
  EXPECT_EQ("\n<UL>\n<Li><P>Bag</P>\n\n<Li><P>Stove</P>\n\n"
            "\n<OL>\n<Li><P>Gas</P>\n\n<Li><P>Matches</P>\n\n"
            "\n<OL STYLE=\"list-style-type: none\">\n<Li><P>a) Dry</P>\n\n\n</OL>\n"
            "\n</OL>\n\n</UL>\n"
            "<P>After</P>\n\n"
            "\n<OL STYLE=\"list-style-type: none\">\n<Li><P>3. Third</P>\n\n\n</OL>\n\n",
            html(lists));
}

TEST(ParagraphMarksTest, AutomaticListsInLatex) {
  std::string body = latex(lists);
  EXPECT_NE(std::string::npos, body.find("\\begin{itemize}\n\\item Bag"));
  EXPECT_NE(std::string::npos, body.find("\\begin{enumerate}\n\\item Gas"));
  EXPECT_NE(std::string::npos, body.find("\\begin{enumerate}\n\\item[a)] Dry"));
  EXPECT_NE(std::string::npos, body.find("\\item[3.] Third"));
  EXPECT_LT(body.find("\\end{itemize}"), body.find("After"));
}

// A typed list ends at the first body paragraph after its last item in a
// text with marks; without marks the heuristic keeps it open.
TEST(ParagraphMarksTest, TypedListEndsWhereTheDocumentSays) {
  const std::string typed = mark("") + "1. Wear shoes\r" + mark("") + "2. Bring water\r" +
                            mark("") + "\r" + mark("H2") + "Distances\r" + mark("") +
                            "Take the bus back.\r";
  std::string marked = html(typed);
  EXPECT_LT(marked.find("</OL>"), marked.find("Distances")) << marked;
  EXPECT_NE(std::string::npos, marked.find("<H2>Distances</H2>"));
  std::string unmarked = html(typed, false);
  EXPECT_GT(unmarked.find("</OL>"), unmarked.find("Take the bus")) << unmarked;
  // An indented paragraph stays in the item.
  const std::string indented = mark("") + "1. One\r" + mark("") + "2. Two\r" + mark("I") +
                               "More on two\r" + mark("") + "Out\r";
  std::string kept = html(indented);
  EXPECT_LT(kept.find("More on two"), kept.find("</OL>"));
  EXPECT_LT(kept.find("</OL>"), kept.find("Out"));
}

// In a text with marks the document alone says what is a heading: a typed
// section number, a contents line and "Appendix" stay body text in every
// format, where a text without marks reads them as headings; the
// document's heading keeps the number in its text.
TEST(ParagraphMarksTest, TypedNumbersMakeNoHeadingInMarkedText) {
  const std::string typed = mark("") + "Stages\r" + mark("") + "3.1 Historique\t7\r" + mark("") +
                            "Appendix\r" + mark("") + "4 Fares\r" + mark("H2") + "2.4 Distances\r";
  EXPECT_EQ("<P>Stages</P>\n\n<P>3.1 Historique 7</P>\n\n<P>Appendix</P>\n\n<P>4 Fares</P>\n\n"
            "<H2>2.4 Distances</H2>\n\n\n",
            html(typed));
  EXPECT_EQ("Stages\n\n3.1 Historique 7\n\nAppendix\n\n4 Fares\n\n\\subsection*{2.4 Distances}\n\n",
            latex(typed));
  EXPECT_EQ("Stages\n\n3.1 Historique 7\n\nAppendix\n\n4 Fares\n\n## 2.4 Distances\n",
            convert(markdown_format, typed, true));
  std::string unmarked = html(typed, false);
  EXPECT_NE(std::string::npos, unmarked.find("<H3>3.1 Historique 7</H3>")) << unmarked;
  EXPECT_NE(std::string::npos, unmarked.find("<H2>Appendix</H2>")) << unmarked;
}

// Lines of contents begin no typed list, and end the one before them.
TEST(ParagraphMarksTest, ContentsLinesAreNoTypedItems) {
  const std::string contents = mark("") + "1. Wear shoes\r" + mark("") + "2. Bring water\r" +
                               mark("C") + "1. Highlights\t5\r" + mark("C") + "2. Introduction\t6\r" +
                               mark("C") + "3. Stages\t7\r";
  EXPECT_EQ("\n<OL>\n<Li><P>Wear shoes</P>\n\n<Li><P>Bring water</P>\n\n\n</OL>\n"
            "<P>1. Highlights 5</P>\n\n<P>2. Introduction 6</P>\n\n<P>3. Stages 7</P>\n\n\n",
            html(contents));
}

// Note marks tie each reference to its note's text; the document's own
// reference characters show nothing, and a mark inside a field
// instruction is no reference.
TEST(ParagraphMarksTest, NotesTieReferencesToTheirText) {
  const std::string text = "Wells" + mark("R1") + "\x02 and " + "\x13HYPERLINK " + mark("R2") +
                           "\x14pumps\x15" + mark("R2") + "\x02.\r" + mark("N1") +
                           "\x02 Dry.\r" + mark("N2") + "\x02 Deep.\r";
  EXPECT_EQ("Wells[^1] and pumps[^2].\n\n[^1]: Dry.\n\n[^2]: Deep.\n",
            convert(markdown_format, text, true));
  EXPECT_EQ("Wells and pumps.\n\nDry.\n\nDeep.\n\n", convert(text_format, text, true));
}

// Without marks, 15 is an ordinary control character and is dropped; a
// mark's contents are text.
TEST(ParagraphMarksTest, NoMarksWithoutTheReadersWord) {
  EXPECT_EQ("H1Title\n\n", convert(text_format, mark("H1") + "Title\r", false));
  // Marks inside a field, or after a paragraph's first character, are not
  // the paragraph's.
  EXPECT_EQ("Title\n\n", convert(text_format, "Ti" + mark("L0n1.") + "tle\r", true));
}

}  // namespace
