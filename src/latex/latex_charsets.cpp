#include "latex/latex_charsets.h"

#include <cstddef>

#include "format/latex_chars.h"
#include "util/output_encoding.h"

namespace {

// The letters an input encoding holds beyond Latin, which decide the fonts
// the preamble loads for them.
enum latex_script { SCRIPT_LATIN, SCRIPT_CYRILLIC, SCRIPT_GREEK };

// One input encoding of LaTeX's inputenc.
struct latex_input {
  const char *option;      // inputenc's name for it
  const char *iconv_name;  // a name the C library's iconv knows it by
  latex_script script;
};

// The input encodings that have a character set of the C library beside
// them, which is found by its characters, whatever name the user gave it.
constexpr latex_input inputs[] = {
    {"cp1252", "CP1252", SCRIPT_LATIN},
    {"latin1", "ISO-8859-1", SCRIPT_LATIN},
    {"latin2", "ISO-8859-2", SCRIPT_LATIN},
    {"latin3", "ISO-8859-3", SCRIPT_LATIN},
    {"latin4", "ISO-8859-4", SCRIPT_LATIN},
    {"latin5", "ISO-8859-9", SCRIPT_LATIN},
    {"latin9", "ISO-8859-15", SCRIPT_LATIN},
    {"latin10", "ISO-8859-16", SCRIPT_LATIN},
    {"cp1250", "CP1250", SCRIPT_LATIN},
    {"cp1257", "CP1257", SCRIPT_LATIN},
    {"cp437", "CP437", SCRIPT_LATIN},
    {"cp850", "CP850", SCRIPT_LATIN},
    {"cp852", "CP852", SCRIPT_LATIN},
    {"cp858", "CP858", SCRIPT_LATIN},
    {"cp865", "CP865", SCRIPT_LATIN},
    {"applemac", "MACINTOSH", SCRIPT_LATIN},
    {"macce", "MAC-CENTRALEUROPE", SCRIPT_LATIN},
    {"decmulti", "DEC-MCS", SCRIPT_LATIN},
    {"cp1251", "CP1251", SCRIPT_CYRILLIC},
    {"koi8-r", "KOI8-R", SCRIPT_CYRILLIC},
    {"koi8-u", "KOI8-U", SCRIPT_CYRILLIC},
    {"koi8-ru", "KOI8-RU", SCRIPT_CYRILLIC},
    {"cp866", "CP866", SCRIPT_CYRILLIC},
    {"cp855", "CP855", SCRIPT_CYRILLIC},
    {"iso88595", "ISO-8859-5", SCRIPT_CYRILLIC},
    {"maccyr", "MAC-CYRILLIC", SCRIPT_CYRILLIC},
    {"macukr", "MAC-UK", SCRIPT_CYRILLIC},
    {"pt154", "PT154", SCRIPT_CYRILLIC},
    {"iso-8859-7", "ISO-8859-7", SCRIPT_GREEK},
};

// The input encoding whose character set is charset, or null. The
// built-in Windows-1252 is read as cp1252, whose unassigned bytes the
// character table never writes.
const latex_input *input_for(const byte_charset &charset) {
  if (charset.builtin()) return &inputs[0];
  for (const latex_input &input : inputs) {
    byte_charset known;
    if (known.load(input.iconv_name) == CHARSET_LOADED && known.same_characters(charset))
      return &input;
  }
  return nullptr;
}

// Cyrillic letters in T2A fonts while T1 stays the text's encoding: a
// letter that the current encoding lacks is taken from T2A, one at a time.
const char cyrillic_fallback[] =
    R"(\let\quillo@unavailable\TextSymbolUnavailable
\def\TextSymbolUnavailable#1{\expandafter\ifx\csname T2A\string#1\endcsname\relax
\quillo@unavailable#1\else{\fontencoding{T2A}\selectfont#1}\fi}
)";

// The T2A fonts in Computer Modern shapes where Latin Modern has none.
const char cyrillic_fonts[] =
    "\\usepackage[T2A,T1]{fontenc}\\DeclareFontFamilySubstitution{T2A}{lmr}{cmr}";

// 8-bit output in a character set that inputenc reads: T1 fonts in Latin
// Modern, which have the letters that the old font encoding lacks (eth,
// thorn), and T2A or LGR fonts for Cyrillic or Greek letters.
void write_eight_bit_setup(const latex_input &input, FILE *out) {
  std::fprintf(out, "\\usepackage[%s]{inputenc}\n", input.option);
  switch (input.script) {
    case SCRIPT_LATIN:
      std::fputs("\\usepackage[T1]{fontenc}\n", out);
      break;
    case SCRIPT_CYRILLIC:
      std::fprintf(out, "%s\n\\makeatletter\n%s\\makeatother\n", cyrillic_fonts,
                   cyrillic_fallback);
      break;
    case SCRIPT_GREEK:
      std::fputs("\\usepackage[T1]{fontenc}\n\\usepackage{textalpha}\n", out);
      break;
  }
  std::fputs("\\usepackage{lmodern}\n", out);
}

// Writes "\quillo@marks{FIRST}{LAST}" for each range.
template <size_t N>
void write_marks(const char_range (&ranges)[N], FILE *out) {
  for (const char_range &range : ranges) {
    std::fprintf(out, "\\quillo@marks{%04X}{%04X}", static_cast<unsigned>(range.first),
                 static_cast<unsigned>(range.last));
  }
}

// UTF-8 output, first lines: the marker, shown for a character that no
// installed font has, after which a line may break; under pdfLaTeX, UTF-8
// input, and \quillo@marks{FIRST}{LAST}, which declares the characters
// from FIRST to LAST to show as their markers.
const char utf8_start[] =
    R"(\usepackage{iftex}
\makeatletter
\DeclareRobustCommand\quillomark[1]{\mbox{\ttfamily[U+#1]}\allowbreak}
\ifPDFTeX
\usepackage[utf8]{inputenc}
\newcount\quillo@code
\def\quillo@digit#1{\ifcase\numexpr#1\relax 0\or1\or2\or3\or4\or5\or6\or7\or8\or9\or
A\or B\or C\or D\or E\or F\fi}
\def\quillo@peel{\@tempcnta\count@\divide\count@16 \@tempcntb\count@\multiply\@tempcntb16
\advance\@tempcnta-\@tempcntb\edef\quillo@hex{\quillo@digit\@tempcnta\quillo@hex}}
\def\quillo@marks#1#2{\quillo@code="#1\relax\loop\count@\quillo@code\def\quillo@hex{}%
\quillo@peel\quillo@peel\quillo@peel\quillo@peel
\edef\reserved@a{\noexpand\DeclareUnicodeCharacter{\quillo@hex}{\noexpand\quillomark{\quillo@hex}}}%
\reserved@a\ifnum\quillo@code<"#2 \advance\quillo@code\@ne\repeat}
)";

// UTF-8 output under pdfLaTeX, after the scripts: Latin Modern; a
// character written \quillochar{HEX}{C} is C when a loaded font encoding
// sets it up, else its marker; Chinese, Japanese and Korean, written
// \quillocjk{HEX}{C}, through CJKutf8 in the first Arphic or Wadalab font
// installed, else as markers. Under LuaLaTeX and XeLaTeX: fontspec with the
// first of the OpenType fonts that is installed (else Latin Modern), in
// which \quillochar shows C or, when the font lacks it, its marker; and
// \quillocjk in the first CJK font installed.
const char utf8_end[] =
    R"(\usepackage{lmodern}
\DeclareRobustCommand\quillochar[2]{\@ifundefined{u8:\detokenize{#2}}{\quillomark{#1}}{#2}}
\let\quillo@cjk\@empty
\IfFileExists{CJKutf8.sty}{\@for\quillo@f:=gbsn,bsmi,gkai,bkai,min,mj\do{\ifx\quillo@cjk\@empty
\IfFileExists{c70\quillo@f.fd}{\let\quillo@cjk\quillo@f}{}\fi}}{}
\ifx\quillo@cjk\@empty
\DeclareRobustCommand\quillocjk[2]{\quillomark{#1}}
\else
\usepackage{CJKutf8}
\DeclareRobustCommand\quillocjk[2]{\begin{CJK}{UTF8}{\quillo@cjk}#2\end{CJK}\allowbreak}
\fi
\else
\usepackage{fontspec}
\def\quillo@firstfont#1#2{\let#1\@empty\@for\quillo@f:=#2\do{\ifx#1\@empty
\expandafter\IfFontExistsTF\expandafter{\quillo@f}{\let#1\quillo@f}{}\fi}}
\quillo@firstfont\quillo@main{Noto Serif,DejaVu Serif,FreeSerif}
\ifx\quillo@main\@empty\else\setmainfont{\quillo@main}\fi
\DeclareRobustCommand\quillochar[2]{\iffontchar\font"#1 #2\else\quillomark{#1}\fi}
\quillo@firstfont\quillo@cjk{Noto Serif CJK SC,Noto Sans CJK SC,AR PL UMing CN,Droid Sans Fallback}
\ifx\quillo@cjk\@empty
\let\quillocjk\quillochar
\else
\newfontfamily\quillo@cjkfont{\quillo@cjk}
\DeclareRobustCommand\quillocjk[2]{{\quillo@cjkfont#2}\allowbreak}
\fi
\fi
\makeatother
)";

// UTF-8 output: under pdfLaTeX, Cyrillic letters in T2A fonts and Greek
// letters through textalpha (LGR fonts) where those are installed, T1
// remaining the text's encoding; where one is missing, its letters show as
// markers.
void write_utf8_setup(FILE *out) {
  std::fputs(utf8_start, out);
  std::fputs(cyrillic_fallback, out);
  std::fprintf(out, "\\IfFileExists{t2aenc.def}{%s}{\\usepackage[T1]{fontenc}%%\n", cyrillic_fonts);
  write_marks(cyrillic_letters, out);
  std::fputs("}\n\\IfFileExists{textalpha.sty}{\\usepackage{textalpha}}{%\n", out);
  write_marks(greek_letters, out);
  std::fputs("}\n", out);
  std::fputs(utf8_end, out);
}

}  // namespace

bool latex_reads_charset(const byte_charset &charset) { return input_for(charset) != nullptr; }

void write_character_setup(FILE *out) {
  if (current_output_encoding() == ENCODING_UTF8) {
    write_utf8_setup(out);
    return;
  }
  // The driver chooses 8-bit output only in a character set LaTeX reads.
  if (const latex_input *input = input_for(current_charset())) write_eight_bit_setup(*input, out);
}
