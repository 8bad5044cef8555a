// The run settings and the command-line options that set them: the option
// tables of getopt_long and the parser.
#pragma once

#include <optional>
#include <string>

#include "api/choices.h"
#include "format/output_format.h"
#include "text/text_format.h"
#include "util/date.h"
#include "util/output_encoding.h"

// Everything the command line decides, final once parsing has ended.
struct run_settings {
  output_format format = text_format;          // copy of the chosen row's descriptor
  const char *format_name = format_table[0].name;  // the names the conversions are given
  const char *extension = format_table[0].extension;
  date_function date = date_format[0].date;
  const char *date_name = date_format[0].name;
  int width = text_format.width;               // kept when another format is chosen
  output_encoding encoding = ENCODING_8BIT;    // the driver first sets the locale's
  byte_charset charset;                        // of 8-bit output: Windows-1252 unless -e names one
  std::string encoding_name;                   // as -e gave it; empty: the locale's choice
  bool (*reads_charset)(const byte_charset &) = nullptr;  // the chosen format's test, if any
  int page_breaks = 0;
  int raw = 0;
  int all = 0;                                 // also headers, footers, text boxes, comments
  int show_deleted = 0;                        // keep the text of deleted revisions
  int metadata = 0;                            // show the document's properties before its text
  std::optional<std::string> password;         // decrypts encrypted documents
  std::optional<std::string> media_folder;     // where pictures are extracted to; none: not
  int embed_media = 0;                         // HTML carries its pictures in the page
  int verbose = 0;
  int error = 0;                               // 1 once an option was wrong
  int first_operand = 0;                       // index in argv of the first file name
};

// What parsing decided.
enum parse_outcome {
  PARSE_CONVERT,  // go on with the operands (the settings may hold an error)
  PARSE_DONE      // help or version was written: end the run with status 0
};

// Parses every option of argv with getopt_long (which reports unknown
// options and missing arguments itself, naming argv[0], and moves the
// operands behind the options); writes this program's own option errors to
// the standard error stream. Sets settings->first_operand. A password given
// on the command line is blanked out in argv at once, so that the process
// list shows it for as short a time as can be.
parse_outcome parse_options(int argc, char **argv, run_settings *settings);

// The output encoding that the user's locale asks for: UTF-8 when the
// character set of its LC_CTYPE category is UTF-8, else 8-bit. The
// program's own locale is left as it was.
output_encoding locale_encoding();

// Reads a width argument: 1 and *width set when text is a decimal number
// that fits an int; 0 and *width unchanged otherwise (empty text included).
int parse_width(const char *text, int *width);

// The first line of the file path (without its line end) in *password;
// false when the file cannot be read.
bool read_password_file(const char *path, std::string *password);
