/*
 * Fills the name tables that the options look up: each format with its file extension, descriptor
 * and character set test, each date spelling with its function, and the encoding names of their
 * own.
 */
#include "api/choices.h"

#include "html/html_format.h"
#include "latex/latex_charsets.h"
#include "latex/latex_format.h"
#include "markdown/markdown_format.h"
#include "text/text_format.h"

// LaTeX alone has a character set test; the null test of the others lets them write 8-bit output
// in any set.
const format_row format_table[4] = {
    {"text", ".txt", &text_format, nullptr},
    {"html", ".html", &html_format, nullptr},
    {"latex", ".tex", &latex_format, latex_reads_charset},
    {"markdown", ".md", &markdown_format, nullptr},
};

const date_row date_format[3] = {
    {"uk", uk_date},
    {"us", us_date},
    {"de", de_date},
};

// Two spellings name UTF-8, so three rows hold two encodings.
const encoding_row encoding_table[3] = {
    {"utf-8", ENCODING_UTF8},
    {"utf8", ENCODING_UTF8},
    {"8bit", ENCODING_8BIT},
};
