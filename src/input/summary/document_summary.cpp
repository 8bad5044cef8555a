#include "input/summary/document_summary.h"

#include <cstdio>
#include <span>
#include <vector>

#include "input/summary/property_set.h"

namespace {

// Property sets past this size are taken as damaged: real ones, thumbnail
// included, stay far below it.
const uint32_t largest_set = 16u << 20;

const unsigned char summary_fmtid[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                         0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
const unsigned char document_summary_fmtid[16] = {0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                                  0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};

// Property ids of the summary information set ...
enum : uint32_t {
  PID_TITLE = 2,
  PID_SUBJECT = 3,
  PID_AUTHOR = 4,
  PID_KEYWORDS = 5,
  PID_COMMENTS = 6,
  PID_LAST_AUTHOR = 8,
  PID_REVISION = 9,
  PID_CREATED = 12,
  PID_LAST_SAVED = 13,
  PID_PAGES = 14,
  PID_WORDS = 15,
  PID_CHARACTERS = 16,
};
// ... and of the document summary information set.
enum : uint32_t {
  PID_CATEGORY = 2,
  PID_MANAGER = 14,
  PID_COMPANY = 15,
};

// The bytes of the stream called name; empty when it is absent, too large
// or cannot be read whole.
std::vector<unsigned char> read_set(compound_file &file, const char *name) {
  compound_stream stream;
  if (!file.open_stream(name, &stream) || stream.size() > largest_set) return {};
  std::vector<unsigned char> bytes(stream.size());
  if (stream.read(0, bytes.data(), bytes.size()) != bytes.size()) return {};
  return bytes;
}

// text on one line: each run of control characters (a line break, say)
// becomes one space, and the spaces at either end go.
std::string one_line(const std::string &text) {
  std::string line;
  bool in_controls = false;
  for (char c : text) {
    unsigned char b = static_cast<unsigned char>(c);
    bool control = b < 0x20 || b == 0x7F;
    if (!control) line.push_back(c);
    else if (!in_controls) line.push_back(' ');
    in_controls = control;
  }
  size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  size_t last = line.find_last_not_of(' ');
  return line.substr(first, last - first + 1);
}

// The string property pid of section on one line; empty when absent.
std::string text_of(const property_section &section, uint32_t pid) {
  std::string text;
  if (!section.string(pid, &text)) return {};
  return one_line(text);
}

std::optional<int32_t> count_of(const property_section &section, uint32_t pid) {
  int32_t value;
  if (!section.integer(pid, &value)) return std::nullopt;
  return value;
}

std::string date_of(const property_section &section, uint32_t pid) {
  uint64_t filetime;
  if (!section.filetime(pid, &filetime)) return {};
  return iso_date_of_filetime(filetime);
}

void read_summary(const property_section &s, document_summary *out) {
  out->title = text_of(s, PID_TITLE);
  out->subject = text_of(s, PID_SUBJECT);
  out->author = text_of(s, PID_AUTHOR);
  out->keywords = text_of(s, PID_KEYWORDS);
  out->comments = text_of(s, PID_COMMENTS);
  out->last_author = text_of(s, PID_LAST_AUTHOR);
  out->revision = text_of(s, PID_REVISION);
  out->created = date_of(s, PID_CREATED);
  out->last_saved = date_of(s, PID_LAST_SAVED);
  out->pages = count_of(s, PID_PAGES);
  out->words = count_of(s, PID_WORDS);
  out->characters = count_of(s, PID_CHARACTERS);
}

void read_document_part(const property_section &s, document_summary *out) {
  out->category = text_of(s, PID_CATEGORY);
  out->manager = text_of(s, PID_MANAGER);
  out->company = text_of(s, PID_COMPANY);
}

}  // namespace

std::string iso_date_of_filetime(uint64_t filetime) {
  // Seconds and days since 1601-01-01, then the civil date of the days
  // counted from 0000-03-01 (a year then ends with February's leap day).
  const uint64_t seconds = filetime / 10000000;
  const uint64_t days_1601 = seconds / 86400;
  const uint64_t time = seconds % 86400;
  if (filetime == 0 || days_1601 > 4000000) return {};  // none, or far past 9999
  const uint64_t days = days_1601 + 584694;  // 0000-03-01 to 1601-01-01
  const uint64_t era = days / 146097;
  const uint64_t day_of_era = days % 146097;
  const uint64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const uint64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const uint64_t month_index = (5 * day_of_year + 2) / 153;  // 0 = March
  const uint64_t day = day_of_year - (153 * month_index + 2) / 5 + 1;
  const uint64_t month = month_index < 10 ? month_index + 3 : month_index - 9;
  const uint64_t year = era * 400 + year_of_era + (month <= 2 ? 1 : 0);
  if (year > 9999) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02uZ", static_cast<unsigned>(year),
                static_cast<unsigned>(month), static_cast<unsigned>(day),
                static_cast<unsigned>(time / 3600), static_cast<unsigned>(time / 60 % 60),
                static_cast<unsigned>(time % 60));
  return text;
}

document_summary read_document_summary(compound_file &file) {
  document_summary summary;
  std::vector<unsigned char> set = read_set(file, "\005SummaryInformation");
  read_summary(property_section::find(set, summary_fmtid), &summary);
  set = read_set(file, "\005DocumentSummaryInformation");
  read_document_part(property_section::find(set, document_summary_fmtid), &summary);
  return summary;
}
