// Real Word documents read with their structure: the README's sample and,
// when the shared corpus is at hand, its list documents, in every format.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <string>

#include "api/convert.h"
#include "html/html_format.h"
#include "input/open_document.h"
#include "latex/latex_format.h"
#include "text/text_format.h"

namespace {

// Gives the format's date hook the same text on every run, so the expected outputs never depend on
// when the test runs.
char *fixed_date(std::time_t) { return strdup("DAY"); }

// What format writes for the Word document in the named file.
std::string convert_file(const std::filesystem::path &path, const output_format &base) {
  // Binary mode keeps newline translation from altering the document's bytes before open_document
  // sees them.
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::unique_ptr<document_buffer> document;
  // EXPECT rather than ASSERT, since the helper returns a string; a failed open is recorded here
  // and then yields an empty result, which makes the caller's in_order checks fail as well.
  EXPECT_EQ(DOCUMENT_OPENED, open_document(bytes.str(), {}, &document));
  if (!document) return "";
  // Works on a copy, so the shared text, HTML and LaTeX format objects keep their own date hook.
  output_format format = base;
  format.date = fixed_date;
  // The opened document serves as the stream buffer, so convert_stream reads the document's text
  // through an ordinary istream.
  std::istream in(document.get());
  // convert_stream writes to a FILE, so the output goes to a temporary file that is read back from
  // its start.
  FILE *out = std::tmpfile();
  convert_stream(in, out, format, false, document->has_paragraph_marks());
  std::string result;
  std::rewind(out);
  for (int c; (c = std::fgetc(out)) != EOF;) result += static_cast<char>(c);
  std::fclose(out);
  return result;
}

// Whether every one of the texts is in output, in order.
::testing::AssertionResult in_order(const std::string &output, std::initializer_list<const char *> texts) {
  // Each text is searched for from the end of the previous match, so matches can neither overlap
  // nor go backwards. For output "abcab" and texts {"ab", "ab"}, the first is found at 0 and at
  // becomes 2; the second is then found at 3.
  size_t at = 0;
  for (const char *text : texts) {
    size_t found = output.find(text, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "\"" << text << "\" missing after " << at << " in\n" << output;
    at = found + std::strlen(text);
  }
  return ::testing::AssertionSuccess();
}

// The sample's typed list ends after its last item: the heading, the table
// and the last paragraph are outside it.
TEST(StructureDocumentsTest, SampleListEndsAfterItsLastItem) {
  // The sample sits two directories above the test data directory.
  std::filesystem::path sample = std::filesystem::path(QUILLO_TEST_DATA_DIR) / "../../samples/sample.doc";
  EXPECT_TRUE(in_order(convert_file(sample, text_format),
                       {"\n3.  Keep dogs on a lead near the locks.\n\nDistances\n\nStage",
                        "\nOn the way back, take"}));
  EXPECT_TRUE(in_order(convert_file(sample, html_format),
                       {"<H1>Walking the Old Canal</H1>", "<H2>Before you set off</H2>", "<OL>",
                        "locks.</P>", "</OL>", "<H2>Distances</H2>", "<TABLE", "</TABLE>",
                        "<P>On the way back", "</body>"}));
  std::string latex = convert_file(sample, latex_format);
  EXPECT_TRUE(in_order(latex, {"\\section*{Walking the Old Canal}", "\\begin{enumerate}", "locks.",
                               "\\end{enumerate}", "\\subsection*{Distances}", "\\begin{tabular}",
                               "On the way back"}));
  // Requires no list end after the "Distances" heading, so the list must close before the heading.
  // If "Distances" were absent, both finds would give npos and this check would pass, but the
  // in_order check above would fail.
  EXPECT_EQ(std::string::npos, latex.find("\\end{enumerate}", latex.find("Distances")));
}

std::filesystem::path corpus_file(const char *name) { return std::filesystem::path(QUILLO_CORPUS_DIR) / name; }

// Word's own labels: bullets, numbers, and numbers of several levels.
TEST(StructureDocumentsTest, CorpusListsShowWordsLabels) {
  // Only Lists.doc is checked for; simple-list.doc is read without a check of its own.
  if (!std::filesystem::is_regular_file(corpus_file("Lists.doc"))) GTEST_SKIP() << "no corpus";
  // In the text format, deeper levels carry more leading spaces and Word's full labels, such as
  // "2.2.2.1.".
  EXPECT_TRUE(in_order(convert_file(corpus_file("Lists.doc"), text_format),
                       {"  o Unordered list 1", " 3. OL 3", "\n   2.1. OL 2.1", "\n       2.2.2.1. OL 2.2.2.1",
                        "\n 3. OL 3\n\nFinally"}));
  EXPECT_TRUE(in_order(convert_file(corpus_file("Lists.doc"), html_format),
                       {"<H1>Heading Level 1</H1>", "<UL>\n<Li><P>Unordered list 1", "<OL>\n<Li><P>Ordered list 1",
                        "<Li><P>2.1. OL 2.1", "<Li><P>2.2.2.1. OL 2.2.2.1", "</OL>\n<P>Finally"}));
  EXPECT_TRUE(in_order(convert_file(corpus_file("Lists.doc"), latex_format),
                       {"\\section*{Heading Level 1}", "\\begin{itemize}\n\\item Unordered list 1",
                        "\\item[2.1.] OL 2.1", "\\item[2.2.2.1.] OL 2.2.2.1", "\\end{enumerate}\nFinally"}));
  EXPECT_TRUE(in_order(convert_file(corpus_file("simple-list.doc"), text_format),
                       {"\n 1. First item in list", "\n 3. Third item in list\n\nThis is the last"}));
  EXPECT_TRUE(in_order(convert_file(corpus_file("simple-list.doc"), html_format),
                       {"<OL>\n<Li><P>First item in list", "</OL>\n<P>This is the last"}));
  EXPECT_TRUE(in_order(convert_file(corpus_file("simple-list.doc"), latex_format),
                       {"\\begin{enumerate}\n\\item First item", "\\end{enumerate}\nThis is the last"}));
}

}  // namespace
