#include "latex/latex_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "format/latex_chars.h"
#include "format/output_format.h"
#include "format_run.h"

namespace {

// Converts the tokens (without the document tokens) with latex_format and
// returns what it wrote; the standard error text goes to *err when given.
std::string run(const std::vector<tok> &tokens, unsigned flags = 0, std::string *err = nullptr,
                int width = 76) {
  output_format format = latex_format;
  format.flags = flags;
  format.width = width;
  return run_format(format, tokens, err);
}

tok para(const char *text) { return {TOK_PARAGRAPH, 0, text}; }
const tok para_end = {TOK_PARAGRAPH, 1, nullptr};
tok code(const char *text) { return {TOK_CODE, 0, text}; }

TEST(LatexParagraphTest, HeadingsEscapesAndPlainText) {
  struct {
    std::vector<tok> tokens;
    const char *expected;
  } cases[] = {
      {{para("Now 50% & more_{x}"), para_end}, "Now 50{\\%} {\\&} more{\\_}{\\{}x{\\}}\n\n"},
      {{para("1 Introduction"), para_end, para("1.1 Scope"), para_end, para("1.2. Terms"),
        para_end, para("2 Method"), para_end, para("1998 was dry"), para_end},
       "\\section{Introduction}\n\n\\subsection{Scope}\n\n\\subsection{Terms}\n\n"
       "\\section{Method}\n\n1998 was dry\n\n"},
      {{para("appendix"), para_end}, "\\appendix\n\\section{appendix}\n\n"},
      {{para("1 A"), para_end, para("BIBLIOGRAPHY"), para_end},
       "\\section{A}\n\n\\section*{BIBLIOGRAPHY}\n\n"},
      {{para(""), para_end}, "\n\n"},
      {{para("a\nb\u2026"), para_end}, "a\\\\{}\nb\\unskip\\ldots{}\n\n"},
      // Text never becomes markup: after a line break "[" and "*" are text;
      // "^", "~" and "@" are characters.
      {{para("a\n[2cm] b^~@"), para_end},
       "a\\\\{}\n[2cm] b\\textasciicircum{}\\textasciitilde{}@\n\n"},
      // A line break before the paragraph's first text has no line to end.
      {{para("\n\nx"), para_end}, "x\n\n"},
      // A page break ends the paragraph's text: what follows it is a
      // paragraph of its own.
      {{para("1 One"), {TOK_BREAK, 0, "\x08"}, para("Two"), para_end},
       "\\section{One}\n\nTwo\n\n"},
      {{para("One"), {TOK_BREAK, 0, "\x08"}, para_end}, "One\n\n\n\n"},
      // Guillemets are glyphs of the T1 fonts.
      {{para("\u00ABoui\u00BB"), para_end}, "\\guillemotleft{}oui\\guillemotright{}\n\n"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.expected, run(c.tokens)) << c.expected;
  }
}

// A paragraph's runs after a field are its text: never a heading or an item
// of their own. A heading takes them into its argument, up to an equation,
// which its argument may not hold.
TEST(LatexParagraphTest, RunsAfterAFieldContinueTheParagraph) {
  const tok result = {TOK_PARAGRAPH, 0, "2", RUN_CONTINUES | RUN_RESULT};
  const tok later = {TOK_PARAGRAPH, 0, " of 3", RUN_CONTINUES};
  struct {
    std::vector<tok> tokens;
    const char *expected;
  } cases[] = {
      {{para("Page "), code("PAGE"), result, later, para_end}, "Page %\n% PAGE\n 2 of 3\n\n"},
      {{code("PAGE"), {TOK_PARAGRAPH, 0, "2", RUN_RESULT}, later, para_end},
       "%\n% PAGE\n2 of 3\n\n"},
      {{para("3 Results"), code("PAGE"), result, later, para_end},
       "\\section{Results%\n% PAGE\n2 of 3}\n\n"},
      {{para("3 Results"), code("eq x"), later, para_end},
       "\\section{Results}%\n% EMBED eq x\n$\\text{x} $\n of 3\n\n"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.expected, run(c.tokens)) << c.expected;
  }
}

// Characters that the fonts would join into another glyph are parted where
// the document does not have that glyph; Word's dashes and quotes, written
// as ligatures on purpose, stay whole. Alike in both output encodings.
TEST(LatexCharsTest, LigaturesThatTheDocumentDoesNotHaveAreParted) {
  struct {
    const char *text;
    const char *expected;
  } cases[] = {
      {"a---b a--b", "a-{}-{}-b a-{}-b"},
      {"``q'' <<x>> ,,y !` ?` <<<", "`{}`q'{}' <{}<x>{}> ,{},y !{}` ?{}` <{}<{}<"},
      {"a\u2013b a\u2014b \u201Cq\u201D", "a--b a---b ``q''"},
      {"\u2013-\u2013\u2013\u2014\u2013-", "--{}-{}--{}--{}---{}--{}-"},
      {"!\u201C `\u201C '\u201D \u201D'", "!{}`` `{}`` '{}'' ''{}'"},
      {"\u2018\u2018 \u2019\u2019", "{`}{`} {'}{'}"},
      {"-\x1E-", "-{}-{}-"},     // non-breaking hyphens are hyphens
      {"-\x1F-", "-\\--"},       // an optional hyphen is a command that parts them
      {"-\x7F-", "-{}-"},        // a dropped character leaves its neighbours side by side
      {"-\n- - -", "-\\\\{}\n- - -"},  // line ends and spaces part them
  };
  for (output_encoding encoding : {ENCODING_8BIT, ENCODING_UTF8}) {
    scoped_encoding chosen(encoding);
    for (const auto &c : cases) {
      std::string out;
      char joining = 0;
      add_latex_text(&out, c.text, &joining);
      EXPECT_EQ(c.expected, out) << c.text;
    }
  }
  // The text written before is joined too: runs of one paragraph, and a
  // heading that the runs after a field continue.
  const tok later = {TOK_PARAGRAPH, 0, "-b", RUN_CONTINUES};
  EXPECT_EQ("a-%\n% PAGE\n{}-b\n\n", run({para("a-"), code("PAGE"), later, para_end}));
  EXPECT_EQ("a- %\n% PAGE\n -b\n\n", run({para("a- "), code("PAGE"), later, para_end}));
  EXPECT_EQ("\\section{A-%\n% PAGE\n{}-b}\n\n",
            run({para("3 A-"), code("PAGE"), later, para_end}));
}

TEST(LatexParagraphTest, LongParagraphIsFilledAndNeverAHeading) {
  std::string text = "1 " + std::string(30, 'a') + " " + std::string(37, 'b');  // 70 characters
  EXPECT_EQ("1 " + std::string(30, 'a') + "\n" + std::string(37, 'b') + "\n\n",
            run({para(text.c_str()), para_end}, 0, nullptr, 40));
}

TEST(LatexParagraphTest, TableOfContentsEntries) {
  struct {
    std::vector<tok> tokens;
    const char *expected;
  } cases[] = {
      {{code("tc \"Chapter 2 Results\""), para("Results"), para_end}, "\\chapter{Results}\n\n"},
      {{code("tc \"Results\" \\l 2"), para("Results"), para_end},
       "\\addcontentsline{toc}{section}{Results}\n\\section*{Results}\n\n"},
      {{code("tc \"Section B Annex\""), para(""), para("Annex"), para_end},
       "\\section{Annex}\n\n"},
      {{code("tc \"Part Intro\""), para("Intro"), para_end},
       "\\addcontentsline{toc}{subsubsection}{Part Intro}\n\\subsubsection*{Intro}\n\n"},
      // A dropped entry leaves the paragraph plain and the item pending.
      {{{TOK_ITEM, 0, "1"}, code("tc \"Other\""), para("1 Introduction"), para_end,
        para("next"), para_end},
       "1 Introduction\n\n\\item next\n\n"},
      {{code("tc \"First\""), code("tc \"Second\""), para("First"), para_end, para("Second"),
        para_end},
       "First\n\nSecond\n\n"},
      // Entry text is written as text, never as commands.
      {{code("tc \"\\input{/etc/passwd}\""), para("\\input{/etc/passwd}"), para_end},
       "\\addcontentsline{toc}{section}{$\\backslash$input{\\{}/etc/passwd{\\}}}\n"
       "\\section*{$\\backslash$input{\\{}/etc/passwd{\\}}}\n\n"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.expected, run(c.tokens)) << c.expected;
  }
}

TEST(LatexParagraphTest, TableOfContentsMessages) {
  struct {
    const char *instruction;
    const char *message;
  } cases[] = {
      {"tc Results", "Found tc entry but no openning quote\n"},
      {"tc \"Results", "Found tc entry but no closing quote\n"},
      {"tc \"\"", "Ignoring empty table of contents entry\n"},
  };
  for (const auto &c : cases) {
    std::string err;
    // The earlier entry stays pending after a rejected one.
    EXPECT_EQ("\\addcontentsline{toc}{section}{Kept}\n\\section*{Kept}\n\n",
              run({code("tc \"Kept\""), code(c.instruction), para("Kept"), para_end}, 0, &err));
    EXPECT_EQ(c.message, err);
  }
}

TEST(LatexListTest, ListsItemsAndBreaks) {
  std::vector<tok> tokens = {
      {TOK_LIST, 0, "itemize"}, {TOK_ITEM, 0, "-"}, para(""), para("First"), para_end,
      {TOK_ITEM, 1, nullptr},   {TOK_LIST, 1, "itemize"}, {TOK_BREAK, 0, "\x08"},
      {TOK_BREAK, 0, "\x09"},
  };
  const char *items = "\n\\begin{itemize}\n\\item First\n\n\n\\end{itemize}\n";
  EXPECT_EQ(std::string(items) + "%\n\\newpage%\n", run(tokens, FLAG_PAGE_BREAKS));
  EXPECT_EQ(items, run(tokens, 0));
}

TEST(LatexListTest, ListsNestNoDeeperThanLatexAllows) {
  // Five itemize lists, the fifth one too many of its kind, then three
  // enumerate kinds, the third one too many in all.
  std::vector<tok> tokens;
  const char *kinds[] = {"itemize", "itemize",   "itemize",   "itemize",
                         "itemize", "enumerate", "listalpha", "enumerate"};
  for (const char *kind : kinds) tokens.push_back({TOK_LIST, 0, kind});
  for (int i = 7; i >= 0; --i) tokens.push_back({TOK_LIST, 1, kinds[i]});
  std::string out = run(tokens);
  auto count = [&out](const std::string &what) {
    size_t n = 0;
    for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(4u, count("\\begin{itemize}"));
  EXPECT_EQ(4u, count("\\end{itemize}"));
  EXPECT_EQ(1u, count("\\begin{enumerate}"));
  EXPECT_EQ(1u, count("\\end{enumerate}"));
  EXPECT_EQ(1u, count("\\begin{listalpha}"));
  EXPECT_EQ(1u, count("\\end{listalpha}"));
}

// An item whose paragraphs are empty is still an item: LaTeX wants one
// before a nested list and in every list.
TEST(LatexListTest, AnEmptyItemIsWrittenBeforeANestedListAndAtTheEnd) {
  std::vector<tok> nested = {
      {TOK_LIST, 0, "itemize"}, {TOK_ITEM, 0, "-"},        para(""),
      para_end,                 {TOK_LIST, 0, "enumerate"}, {TOK_ITEM, 0, "1."},
      para("x"),                para_end,                  {TOK_ITEM, 1, nullptr},
      {TOK_LIST, 1, "enumerate"}, {TOK_LIST, 1, "itemize"},
  };
  EXPECT_EQ("\n\\begin{itemize}\n\n\n\\item \n\n\\begin{enumerate}\n\\item x\n\n\n"
            "\\end{enumerate}\n\n\\end{itemize}\n",
            run(nested));
  std::vector<tok> empty = {
      {TOK_LIST, 0, "itemize"}, {TOK_ITEM, 0, "-"}, para(""), para_end, {TOK_LIST, 1, "itemize"},
  };
  EXPECT_EQ("\n\\begin{itemize}\n\n\n\\item \n\n\\end{itemize}\n", run(empty));
}

TEST(LatexListTest, ItemTextNeverBecomesTheLabel) {
  std::vector<tok> tokens = {
      {TOK_LIST, 0, "itemize"}, {TOK_ITEM, 0, "-"}, para(" [X] first"), para_end,
      {TOK_ITEM, 1, nullptr},   {TOK_LIST, 1, "itemize"},
  };
  EXPECT_EQ("\n\\begin{itemize}\n\\item {} [X] first\n\n\n\\end{itemize}\n", run(tokens));
}

TEST(LatexFieldTest, EquationsAndOtherInstructions) {
  struct {
    std::vector<tok> tokens;
    const char *expected;
  } cases[] = {
      {{para("see"), code("eq \\f(1,2)"), para("here"), para_end},
       "see%\n% EMBED eq \\f(1,2)\n${1 \\over 2}$\nhere\n\n"},
      {{para("see"), para_end, code("eq \\r(2)")},
       "see\n\n%\n% EMBED eq \\r(2)\n$$\\sqrt{2}$$%\n"},
      {{code("eq x=1\n2=y")},
       "%\n% EMBED eq x=1\n% (contd) % 2=y\n\\begin{eqnarray*}\n"
       "\\text{x} & = & 1 \\\\\n2 & = & \\text{y}\n\\end{eqnarray*}\n\n"},
      {{code("EQ \\f(1,2)")}, "%\n% EQ \\f(1,2)\n"},
      {{code("PAGE")}, "%\n% PAGE\n"},
      {{code("eq \\d\\input{x}(1)")},
       "%\n% EMBED eq \\d\\input{x}(1)\n"
       "$${\\text{\\tt \\textbackslash d$\\backslash$input{\\{}x{\\}}(}1\\text{\\tt )}} $$%\n"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.expected, run(c.tokens)) << c.expected;
  }
}

// The tokens of a table whose rows are lists of cell texts.
std::vector<tok> table(std::vector<std::vector<const char *>> rows, const char *size) {
  std::vector<tok> tokens = {{TOK_TABLE, 0, size}};
  for (const auto &row : rows) {
    tokens.push_back({TOK_ROW, 0, nullptr});
    for (const char *cell : row) {
      tokens.push_back({TOK_CELL, 0, cell});
      tokens.push_back({TOK_CELL, 1, nullptr});
    }
    tokens.push_back({TOK_ROW, 1, nullptr});
  }
  tokens.push_back({TOK_TABLE, 1, size});
  return tokens;
}

TEST(LatexTableTest, TabularWithRulesEscapesAndDecimalFiller) {
  const std::string wide(40, 'a');
  struct {
    std::vector<tok> tokens;
    std::string expected;
  } cases[] = {
      {table({{"a", "b"}, {"c", "d"}}, "22"),
       "\\par\\noindent\\begin{tabular}{|l|l|}\\hline \n"
       "a & b \\\\\n"
       "\\hline\n"
       "c & d \\\\\n"
       "\\hline \\end{tabular}\\par\\medskip\n"},
      {table({{"-1.5", "1.5", "+3"}, {"10.25", "100", "12"}, {"x", "x", "7"}}, "33"),
       "\\par\\noindent\\begin{tabular}{|l|l|l|}\\hline \n"
       "\\phantom{0}$-$1.5 & \\phantom{00}1.5 & \\phantom{0}$+$3 \\\\\n"
       "\\hline\n"
       "\\phantom{$-$}10.25 & 100 & \\phantom{$-$}12 \\\\\n"
       "x & x & \\phantom{$-$0}7 \\\\\n"
       "\\hline \\end{tabular}\\par\\medskip\n"},
      // Alignment letters; a never-set cell is empty; escapes apply in cells;
      // a cell of several lines is a tabular of its own.
      {table({{"  Total", " mid ", "x  ", "a&b%"}, {"  12", "", "y", "1\nz"}, {"u"}}, "34"),
       "\\par\\noindent\\begin{tabular}{|r|c|l|l|}\\hline \n"
       "Total & mid & x & a{\\&}b{\\%} \\\\\n"
       "\\hline\n"
       "12 & & y & \\begin{tabular}[t]{@{}l@{}}1\\\\{}\nz\\end{tabular} \\\\\n"
       "u & & & \\\\\n"
       "\\hline \\end{tabular}\\par\\medskip\n"},
      // The row's "\\" before a cell never takes its "[" or "*".
      {table({{"[2cm]", "*"}, {"*x", " [y"}}, "22"),
       "\\par\\noindent\\begin{tabular}{|l|c|}\\hline \n"
       "{}[2cm] & {}* \\\\\n"
       "\\hline\n"
       "{}*x & {} [y \\\\\n"
       "\\hline \\end{tabular}\\par\\medskip\n"},
      // Columns too wide for the line share it as ragged paragraph columns
      // of a long table; a cell of several lines wraps them too.
      {table({{wide.c_str(), wide.c_str()}, {"c", "d\ne"}}, "22"),
       "\\begin{longtable}[l]{|W{2}{500}|W{2}{500}|}\\hline \n" + wide + " &\n" + wide +
           " \\\\\n"
           "\\hline\n"
           "c & \\begin{tabular}[t]{@{}p{\\linewidth}@{}}d\\\\{}\ne\\end{tabular} \\\\\n"
           "\\hline \\end{longtable}\n"},
      // A table nested in a cell is a ruled tabular among the cell's lines.
      {table({{"A\n\x1C" "1\x1B" "x\ny&\x1B\x1A\x19" "B"}}, "11"),
       "\\par\\noindent\\begin{tabular}{|l|}\\hline \n"
       "\\begin{tabular}[t]{@{}l@{}}A\\\\{}\n"
       "\\begin{tabular}[t]{|l|l|}\\hline 1 & \\begin{tabular}[t]{@{}l@{}}x\\\\{}\n"
       "y{\\&}\\end{tabular} \\\\\\hline \\end{tabular}\\\\{}\n"
       "B\\end{tabular} \\\\\n"
       "\\hline\n"
       "\\hline \\end{tabular}\\par\\medskip\n"},
      {table({}, "02"), "[empty tabel ignored]\n"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(c.expected, run(c.tokens)) << c.expected;
  }
}

// Widths count characters, not the bytes of their UTF-8: two columns of 33
// accented letters share the line as a plain tabular, in 8-bit output too.
TEST(LatexTableTest, WidthsCountCharactersInEveryEncoding) {
  std::string accented;
  for (int i = 0; i < 33; ++i) accented += "\u00F8";
  for (output_encoding encoding : {ENCODING_8BIT, ENCODING_UTF8}) {
    scoped_encoding chosen(encoding);
    std::string written = run(table({{accented.c_str(), accented.c_str()}}, "12"));
    EXPECT_EQ(0u, written.find("\\par\\noindent\\begin{tabular}{|l|l|}")) << written;
  }
}

TEST(LatexTableTest, TableEndsTheParagraphForEquations) {
  std::vector<tok> tokens = {para("x")};
  for (const tok &k : table({{"a"}}, "11")) tokens.push_back(k);
  tokens.push_back(code("eq 1"));
  EXPECT_EQ("x\\par\\noindent\\begin{tabular}{|l|}\\hline \na \\\\\n\\hline\n"
            "\\hline \\end{tabular}\\par\\medskip\n"
            "%\n% EMBED eq 1\n$$1$$%\n",
            run(tokens));
}

TEST(LatexTableTest, UnfinishedTableIsDroppedAtTheEnd) {
  std::vector<tok> tokens = table({{"a"}}, "11");
  tokens.pop_back();
  EXPECT_EQ("", run(tokens));
}

char *fixed_date(std::time_t) { return strdup("DATE"); }

// Writes the document start and end tokens to out; returns what was
// written to stderr.
std::string write_document(FILE *out) {
  output_format format = latex_format;
  format.date = fixed_date;
  void *state = format.begin();
  token *start = new_token(TOK_DOCUMENT, 0, "Converted by quillo");
  token *end = new_token(TOK_DOCUMENT, 1, "End of quillo output");
  testing::internal::CaptureStderr();
  format.handlers[TOK_DOCUMENT].on_start(start, &format, out, state);
  format.handlers[TOK_DOCUMENT].on_end(end, &format, out, state);
  std::string err = testing::internal::GetCapturedStderr();
  format.finish(state);
  release_token(start);
  release_token(end);
  return err;
}

const char *const document_text =
    "% Generated by quillo on DATE\n"
    "%\n"
    "\\date{DATE}\n"
    "\\documentclass{article}\n"
    "\\usepackage{amstext}\n"
    "\\def\\reg{\\setbox0\\hbox{$\\mathchar\"20D$}%\n"
    "\\hbox to 0pt{\\hbox to \\wd0{\\hfill\\,\\rm R\\hfill}\\hss}%\n"
    "$\\mathchar\"20D$}\n"
    "\\usepackage[cp1252]{inputenc}\n"
    "\\usepackage[T1]{fontenc}\n"
    "\\usepackage{lmodern}\n"
    "\\usepackage{array,longtable}\n"
    "\\newcolumntype{W}[2]{>{\\raggedright\\arraybackslash}%\n"
    "p{\\dimexpr(\\linewidth-2\\tabcolsep*#1-\\arrayrulewidth*#1-\\arrayrulewidth)*#2/1000\\relax}}\n"
    "\\makeatletter\n"
    "\\@ifundefined{chapter}{\\newcounter{chapter}\\@addtoreset{section}{chapter}%\n"
    "\\newcommand\\chapter{\\@startsection{chapter}{0}{\\z@}{-4ex\\@plus-1ex\\@minus-.2ex}%\n"
    "{2.5ex\\@plus.2ex}{\\normalfont\\LARGE\\bfseries}}}{}\n"
    "\\newenvironment{listalpha}{\\begin{enumerate}%\n"
    "\\expandafter\\def\\csname label\\@enumctr\\endcsname{\\alph{\\@enumctr}.}}%\n"
    "{\\end{enumerate}}\n"
    "\\makeatother\n"
    "\\begin{document}\n"
    "\\end{document}\n";

TEST(LatexDocumentTest, PreambleAndEnd) {
  FILE *out = std::tmpfile();
  EXPECT_EQ("", write_document(out));
  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  EXPECT_EQ(document_text, text);
}

}  // namespace
