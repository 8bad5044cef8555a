/*
 * Spells a local date in English, in either order and with an ordinal day, or in German, through a
 * stack buffer copied into malloc'd memory, and reads an output file's modification time through
 * fstat on its descriptor.
 */
#include "util/date.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Indexed by tm_mon, which runs from 0 for January to 11.
const char *const english_months[12] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
const char *const german_months[12] = {"Januar", "Februar", "Maerz",    "April",
                                       "Mai",    "Juni",    "Juli",     "August",
                                       "September", "Oktober", "November", "Dezember"};

// The ordinal suffix of an English day of the month: 11, 12 and 13 take
// "th" whatever their last digit.
const char *day_suffix(int day) {
  // 11 to 13 are caught first, so 21, 22, 23 and 31 still reach the last-digit switch: 22 % 10 is
  // 2, giving "nd".
  if (day >= 11 && day <= 13) return "th";
  switch (day % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

// A copy of text from the C allocator; none when memory runs out.
char *copy_of(const char *text) {
  std::size_t n = std::strlen(text) + 1;
  char *s = static_cast<char *>(std::malloc(n));
  if (s != nullptr) std::memcpy(s, text, n);
  return s;
}

// The time broken down into the machine's local time.
std::tm local_time(std::time_t t) {
  // Zeroed so that, should localtime_r fail, every field reads 0 and tm_mon still indexes a month
  // table.
  std::tm parts{};
  localtime_r(&t, &parts);
  return parts;
}

}  // namespace

char *uk_date(std::time_t t) {
  std::tm d = local_time(t);
  char buffer[200];
  // For 3 March 1998, tm_mday 3, tm_mon 2 and tm_year 98 give "3rd March, 1998".
  std::snprintf(buffer, sizeof buffer, "%d%s %s, %d", d.tm_mday, day_suffix(d.tm_mday),
                english_months[d.tm_mon], d.tm_year + 1900);
  // Null from copy_of when malloc fails reaches the caller unchanged.
  return copy_of(buffer);
}

char *us_date(std::time_t t) {
  std::tm d = local_time(t);
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%s %d%s, %d", english_months[d.tm_mon], d.tm_mday,
                day_suffix(d.tm_mday), d.tm_year + 1900);
  return copy_of(buffer);
}

char *de_date(std::time_t t) {
  std::tm d = local_time(t);
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%d. %s %d", d.tm_mday, german_months[d.tm_mon],
                d.tm_year + 1900);
  return copy_of(buffer);
}

int output_file_time(FILE *out, std::time_t *when) {
  struct stat status;
  int fd = fileno(out);
  if (fd < 0 || fstat(fd, &status) != 0) return 0;
  *when = status.st_mtime;
  return 1;
}
