#include "driver/options.h"

#include <getopt.h>
#include <langinfo.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "driver/help.h"
#include "util/compare.h"

namespace {

const char short_options[] = "Vrhpvqamf:w:d:e:P:";

// The values getopt_long gives the options that have no short form.
const int show_deleted_option = 0x100;
const int password_file_option = 0x101;
const int extract_media_option = 0x102;
const int embed_media_option = 0x103;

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
    {"show-deleted", no_argument, nullptr, show_deleted_option},
    {"metadata", no_argument, nullptr, 'm'},
    {"password", required_argument, nullptr, 'P'},
    {"password-file", required_argument, nullptr, password_file_option},
    {"extract-media", required_argument, nullptr, extract_media_option},
    {"embed-media", no_argument, nullptr, embed_media_option},
    {"encoding", required_argument, nullptr, 'e'},
    {nullptr, 0, nullptr, 0},
};

// The row of rows whose name is name (in any ASCII letter case); null,
// with the error reported as "NAME is not a known WHAT" and recorded in
// settings, when there is none.
template <typename Row, std::size_t N>
const Row *find_row(const char *name, const Row (&rows)[N], const char *what,
                    run_settings *settings) {
  for (const Row &row : rows) {
    if (cmp_nocase(name, row.name) == 0) return &row;
  }
  settings->error = 1;
  std::fprintf(stderr, "%s is not a known %s\n", name, what);
  return nullptr;
}

void choose_format(const char *name, run_settings *settings) {
  if (const format_row *row = find_row(name, format_table, "output format", settings)) {
    settings->format = *row->format;
    settings->format_name = row->name;
    settings->extension = row->extension;
    settings->reads_charset = row->reads_charset;
  }
}

void choose_date(const char *name, run_settings *settings) {
  if (const date_row *row = find_row(name, date_format, "date format", settings)) {
    settings->date = row->date;
    settings->date_name = row->name;
  }
}

// A name of the encoding table, else a character set that iconv knows.
void choose_encoding(const char *name, run_settings *settings) {
  for (const encoding_row &row : encoding_table) {
    if (cmp_nocase(name, row.name) == 0) {
      settings->encoding = row.encoding;
      settings->charset = byte_charset();
      settings->encoding_name = name;
      return;
    }
  }
  // iconv reads "NAME//OPTIONS" as NAME with options; no such name is a
  // character set's own.
  charset_status status =
      std::strchr(name, '/') != nullptr ? CHARSET_UNKNOWN : settings->charset.load(name);
  if (status == CHARSET_LOADED) {
    settings->encoding = ENCODING_8BIT;
    settings->encoding_name = name;
    return;
  }
  settings->error = 1;
  if (status == CHARSET_UNKNOWN) {
    std::fprintf(stderr, "%s is not a known output encoding\n", name);
  } else {
    std::fprintf(stderr, "%s is not an encoding of one byte a character that keeps ASCII; use utf-8\n",
                 name);
  }
}

// An empty width is reported but is not an error; a width that is not a
// number, or too large for an int, is.
void choose_width(const char *text, run_settings *settings) {
  if (parse_width(text, &settings->width)) return;
  if (text[0] != '\0') settings->error = 1;
  std::fputs("-w requires a number\n", stderr);
}

// Takes the folder that pictures are extracted to; an empty name is wrong.
void choose_media_folder(const char *folder, run_settings *settings) {
  if (*folder != '\0') {
    settings->media_folder = folder;
    return;
  }
  std::fputs("quillo: --extract-media needs a folder name\n", stderr);
  settings->error = 1;
}

// Takes the password from the argument text, which is blanked out.
void take_password(char *text, run_settings *settings) {
  settings->password = text;
  std::memset(text, 'x', std::strlen(text));
}

void choose_password_file(const char *path, run_settings *settings) {
  std::string password;
  if (read_password_file(path, &password)) {
    settings->password = std::move(password);
    return;
  }
  settings->error = 1;
  std::fprintf(stderr, "quillo: cannot read the password file %s\n", path);
}

}  // namespace

bool read_password_file(const char *path, std::string *password) {
  FILE *file = std::fopen(path, "r");
  if (file == nullptr) return false;
  password->clear();
  for (int c; (c = std::fgetc(file)) != EOF && c != '\n';) password->push_back(static_cast<char>(c));
  const bool ok = !std::ferror(file);
  std::fclose(file);
  if (!password->empty() && password->back() == '\r') password->pop_back();
  return ok;
}

output_encoding locale_encoding() {
  std::string kept = std::setlocale(LC_CTYPE, nullptr);
  output_encoding encoding = ENCODING_8BIT;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char *codeset = nl_langinfo(CODESET);
    if (cmp_nocase(codeset, "UTF-8") == 0 || cmp_nocase(codeset, "UTF8") == 0) {
      encoding = ENCODING_UTF8;
    }
  }
  std::setlocale(LC_CTYPE, kept.c_str());
  return encoding;
}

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
      case 'e': choose_encoding(optarg, settings); break;
      case 'p': settings->page_breaks = 1; break;
      case 'v': settings->verbose = 1; break;
      case 'q': settings->verbose = 0; break;
      case 'r': settings->raw = 1; break;
      case 'a': settings->all = 1; break;
      case 'm': settings->metadata = 1; break;
      case show_deleted_option: settings->show_deleted = 1; break;
      case 'P': take_password(optarg, settings); break;
      case password_file_option: choose_password_file(optarg, settings); break;
      case extract_media_option: choose_media_folder(optarg, settings); break;
      case embed_media_option: settings->embed_media = 1; break;
      default: break;  // getopt_long has reported it; parsing goes on
    }
  }
  settings->first_operand = optind;
  return PARSE_CONVERT;
}
