#include "driver/options.h"

#include <getopt.h>

#include <climits>
#include <cstdio>

#include "driver/help.h"
#include "html/html_format.h"
#include "latex/latex_format.h"
#include "markdown/markdown_format.h"
#include "text/text_format.h"
#include "util/compare.h"

const format_row format_table[4] = {
    {"text", ".txt", &text_format},
    {"html", ".html", &html_format},
    {"latex", ".tex", &latex_format},
    {"markdown", ".md", &markdown_format},
};

const date_row date_format[3] = {
    {"uk", uk_date},
    {"us", us_date},
    {"de", de_date},
};

namespace {

const char short_options[] = "Vrhpvqaf:w:d:";

const option long_options[] = {
    {"version", no_argument, nullptr, 'V'},
    {"help", no_argument, nullptr, 'h'},
    {"format", required_argument, nullptr, 'f'},
    {"width", required_argument, nullptr, 'w'},
    {"date", required_argument, nullptr, 'd'},
    {"verbose", no_argument, nullptr, 'v'},
    {"quiet", no_argument, nullptr, 'q'},
    {"pagebreak", no_argument, nullptr, 'p'},
    {"raw", no_argument, nullptr, 'r'},
    {"all", no_argument, nullptr, 'a'},
    {nullptr, 0, nullptr, 0},
};

void choose_format(const char *name, run_settings *settings) {
  for (const format_row &row : format_table) {
    if (cmp_nocase(name, row.name) == 0) {
      settings->format = *row.format;
      settings->extension = row.extension;
      return;
    }
  }
  settings->error = 1;
  std::fprintf(stderr, "%s is not a known output format\n", name);
}

void choose_date(const char *name, run_settings *settings) {
  for (const date_row &row : date_format) {
    if (cmp_nocase(name, row.name) == 0) {
      settings->date = row.date;
      return;
    }
  }
  settings->error = 1;
  std::fprintf(stderr, "%s is not a known date format\n", name);
}

// An empty width is reported but is not an error; a width that is not a
// number, or too large for an int, is.
void choose_width(const char *text, run_settings *settings) {
  if (parse_width(text, &settings->width)) return;
  if (text[0] != '\0') settings->error = 1;
  std::fputs("-w requires a number\n", stderr);
}

}  // namespace

int parse_width(const char *text, int *width) {
  if (text[0] == '\0') return 0;
  long long value = 0;
  for (const char *p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return 0;
    value = value * 10 + (*p - '0');
    if (value > INT_MAX) return 0;
  }
  *width = static_cast<int>(value);
  return 1;
}

parse_outcome parse_options(int argc, char **argv, run_settings *settings) {
  optind = 0;  // a fresh scan, also when called more than once
  int c;
  while ((c = getopt_long(argc, argv, short_options, long_options, nullptr)) != -1) {
    switch (c) {
      case 'V':
        write_version(stderr);
        return PARSE_DONE;
      case 'h':
        write_help(stderr);
        return PARSE_DONE;
      case 'f': choose_format(optarg, settings); break;
      case 'd': choose_date(optarg, settings); break;
      case 'w': choose_width(optarg, settings); break;
      case 'p': settings->page_breaks = 1; break;
      case 'v': settings->verbose = 1; break;
      case 'q': settings->verbose = 0; break;
      case 'r': settings->raw = 1; break;
      case 'a': settings->all = 1; break;
      default: break;  // getopt_long has reported it; parsing goes on
    }
  }
  settings->first_operand = optind;
  return PARSE_CONVERT;
}

output_format completed_format(const run_settings &settings) {
  output_format format = settings.format;
  format.width = settings.width;
  format.flags = (format.flags & ~FLAG_PAGE_BREAKS) | (settings.page_breaks ? FLAG_PAGE_BREAKS : 0);
  format.date = settings.date;
  return format;
}
