// The document's properties in each back-end, where the end-to-end cases
// cannot reach: values the reader never delivers, and the choices that
// depend on which properties a document has.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "format/document_properties.h"
#include "format_run.h"
#include "html/html_format.h"
#include "latex/latex_format.h"
#include "markdown/markdown_format.h"
#include "markdown/markdown_front_matter.h"
#include "text/text_format.h"

namespace {

char *fixed_date(std::time_t) { return strdup("1st May, 2024"); }

// The document's first and last tokens through format with properties
// (none when null) and flags.
std::string document(const output_format &base, const document_properties *properties,
                     unsigned flags = FLAG_METADATA) {
  output_format format = base;
  format.flags = flags;
  format.date = fixed_date;
  format.properties = properties;
  return run_format(format, {{TOK_DOCUMENT, 0, "Converted by quillo"}, {TOK_DOCUMENT, 1, ""}});
}

document_properties with(property_id id, const char *value) {
  document_properties p;
  p.values[id] = value;
  return p;
}

TEST(PropertiesFormatTest, YamlStringsEscapeWhatYamlWouldRead) {
  const std::pair<const char *, const char *> cases[] = {
      {"plain 中文", "\"plain 中文\""},
      {"a \"b\" \\c", "\"a \\\"b\\\" \\\\c\""},
      {"tab\tbell\x07" "del\x7F", "\"tab\\x09bell\\x07del\\x7F\""},
      {"next\u0085line\u2028para\u2029bom\uFEFF", "\"next\\Nline\\Lpara\\Pbom\\uFEFF\""},
      {"c1 \u0080", "\"c1 \\x80\""},
      {"bad \xFF byte", "\"bad \uFFFD byte\""},
  };
  for (const auto &c : cases) {
    std::string out;
    add_yaml_string(&out, c.first);
    EXPECT_EQ(c.second, out) << c.first;
  }
}

// Without properties, or without -m, nothing is shown before the text.
TEST(PropertiesFormatTest, NothingShownWithoutPropertiesOrRequest) {
  const document_properties none;
  const document_properties title = with(PROPERTY_TITLE, "T");
  for (const output_format *format : {&text_format, &markdown_format}) {
    EXPECT_EQ(document(*format, nullptr), document(*format, &none));
    EXPECT_EQ(document(*format, nullptr), document(*format, &title, 0));
  }
  EXPECT_EQ(document(html_format, nullptr), document(html_format, &none));
  EXPECT_EQ(document(latex_format, nullptr), document(latex_format, &none));
}

TEST(PropertiesFormatTest, LatexTitlePageNeedsATitleOrAnAuthor) {
  // An author alone: \maketitle gets an empty title, which it cannot do
  // without.
  const document_properties author = with(PROPERTY_AUTHOR, "Ann");
  std::string shown = document(latex_format, &author);
  EXPECT_NE(std::string::npos, shown.find("\\title{}\n\\author{Ann}\n")) << shown;
  EXPECT_NE(std::string::npos, shown.find("\\begin{document}\n\\maketitle\n")) << shown;
  EXPECT_EQ(std::string::npos, document(latex_format, &author, 0).find("\\title")) << shown;
  // Properties that are neither: no title page.
  const document_properties company = with(PROPERTY_COMPANY, "Co");
  EXPECT_EQ(std::string::npos, document(latex_format, &company).find("\\maketitle"));
}

// The PDF's strings are UTF-16 in hexadecimal, beyond the first plane as
// surrogate pairs.
TEST(PropertiesFormatTest, LatexPdfStringsInUtf16) {
  const document_properties title = with(PROPERTY_TITLE, "A\u00E9\U0001D11E");
  std::string shown = document(latex_format, &title, 0);
  EXPECT_NE(std::string::npos, shown.find("/Title <FEFF004100E9D834DD1E>}")) << shown;
}

TEST(PropertiesFormatTest, HtmlKeywordsFollowQuillosOwn) {
  const document_properties keywords = with(PROPERTY_KEYWORDS, "a \"b\" & c");
  std::string shown = document(html_format, &keywords, 0);
  EXPECT_NE(std::string::npos,
            shown.find("<META NAME=\"Keywords\" CONTENT=\"quilloversionex3 a &quot;b&quot; &amp; c\">"))
      << shown;
  EXPECT_NE(std::string::npos, shown.find("<TITLE>Word document (1st May, 2024)</TITLE>")) << shown;
}

}  // namespace
