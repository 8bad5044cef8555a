/*
 * Prints the version line and the help text from fixed strings. The date and output format lists
 * are taken from the option tables rather than written out, so they follow those tables.
 * write_help writes, in this order, a blank line, the version line, the usage block, the two name
 * lists, the closing notes and a homepage line. It reuses write_version, so both outputs share one
 * version string.
 */
#include "driver/help.h"

#include "api/choices.h"

namespace {

const char version_line[] = "quillo/EX3 (OS/2; I)\n";
const char home_page[] = "https://quillo.example.org/";

// Begins and ends with a newline, so the usage block stands apart from the version line above it
// and from the format lists that follow it.
const char usage_text[] =
    "\n"
    "Usage: quillo [OPTION] INFILE [OUTFILE|-]\n"
    "Convert a Microsoft Word 6 (or later) document to an other format\n"
    "\n"
    "  -v,  --verbose\n"
    "  -f,  --format TARGET_FORMAT   default is \"text\"\n"
    "  -d,  --date DATE_FORMAT       default is \"uk\"\n"
    "  -w,  --width WIDTH            set line length\n"
    "                                use a WIDTH of 0 to disable word wrap\n"
    "                                (text and markdown formats only!)\n"
    "  -r,  --raw                    display \"unfiltered\" output (for debugging)\n"
    "  -h,  --help                   display this help and exit\n"
    "  -V,  --version                output version information and exit\n"
    "  -q,  --quiet                  turn --verbose off again\n"
    "  -p,  --pagebreak              write the document's page breaks\n"
    "  -e,  --encoding ENCODING      output encoding: \"utf-8\", \"8bit\" (Windows-1252)\n"
    "                                or any one-byte encoding iconv knows (cp1251,\n"
    "                                koi8-r, iso-8859-7, ...); characters it lacks are\n"
    "                                \"?\" (HTML: &#xHEX;) and counted on stderr;\n"
    "                                default: utf-8 in a UTF-8 locale, else 8bit;\n"
    "                                markdown is always utf-8\n"
    "  -a,  --all                    also convert headers and footers, text boxes\n"
    "                                and comments, after the body and the notes\n"
    "       --show-deleted           keep the text of deleted revisions\n"
    "  -m,  --metadata               show the document's properties (title,\n"
    "                                author, ...) before its text\n"
    "  -P,  --password PASSWORD      decrypt encrypted documents with PASSWORD\n"
    "       --password-file FILE     the same, the password being FILE's first line\n"
    "                                (safer: the process list shows no password;\n"
    "                                so does the environment variable QUILLO_PASSWORD)\n"
    "       --extract-media DIR      write the pictures to DIR/image1.png, ... and\n"
    "                                refer to them where they stood; numbers go on\n"
    "                                after the highest imageN in DIR, so that no\n"
    "                                file there is overwritten\n"
    "       --embed-media            HTML: put PNG, JPEG and BMP pictures into the\n"
    "                                page itself (data: URIs)\n"
    "\n";

// Its leading newline follows the newline that ends the output format list, which leaves a blank
// line between the list and these notes.
const char closing_text[] =
    "\n"
    "If no output filename is provided quillo creates a target file with the\n"
    "default extension for the selected format. Existing files are overwritten.\n"
    "\n"
    "Use - instead of an output filename to print result on STDOUT.\n"
    "Use - instead of an input filename to read the document from STDIN; its\n"
    "result goes to the output filename that follows, else to STDOUT.\n"
    "\n"
    "Note: This software is classified as EXPERIMENTAL.\n"
    "\n";

// Writes the names of a table's rows joined by ", ".
template <typename Row, std::size_t N>
void write_names(FILE *out, const Row (&rows)[N]) {
  // The separator is written before every name but the first, so three rows give "a, b, c" with no
  // trailing comma. N comes from the array type, so no count is kept by hand.
  for (std::size_t i = 0; i < N; ++i) std::fprintf(out, "%s%s", i ? ", " : "", rows[i].name);
}

}  // namespace

// version_line already ends in a newline, so fputs adds nothing after it.
void write_version(FILE *out) { std::fputs(version_line, out); }

void write_help(FILE *out) {
  std::fputs("\n", out);
  write_version(out);
  std::fputs(usage_text, out);
  std::fputs("Supported date formats: ", out);
  // date_format and format_table are the arrays that find_row in options.cpp searches, so each
  // name listed here is one that -d or -f accepts.
  write_names(out, date_format);
  std::fputs("\nSupported output formats: ", out);
  write_names(out, format_table);
  std::fputs("\n", out);
  std::fputs(closing_text, out);
  // The homepage line comes last, on its own line.
  std::fprintf(out, "quillo for OS/2 homepage: %s\n", home_page);
}
