/*
 * Tests uk_date, us_date and de_date, each of which turns a time_t into a malloc'd string that the
 * caller must free. The cases check English ordinal suffixes, including 11th to 13th, the German
 * day-and-month form, and that the day shown follows the TZ variable.
 */
#include "util/date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Formats noon UTC of the given day with the given spelling.
std::string spell(date_function date, int year, int month, int day) {
  // tzset makes the new TZ take effect. Building noon UTC with timegm keeps the calendar day
  // fixed.
  setenv("TZ", "UTC", 1);
  tzset();
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = 12;
  char *s = date(timegm(&parts));
  std::string result = s;
  std::free(s);
  return result;
}

TEST(DateTest, EnglishDaySuffixes) {
  const struct {
    int day;
    const char *uk;
  } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {10, "10th"},
               {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"},
               {23, "23rd"}, {30, "30th"}, {31, "31st"}};
  for (const auto &c : cases) {
    EXPECT_EQ(std::string(c.uk) + " January, 2001", spell(uk_date, 2001, 1, c.day));
    EXPECT_EQ("January " + std::string(c.uk) + ", 2001", spell(us_date, 2001, 1, c.day));
  }
}

TEST(DateTest, ThreeSpellingsOfOneDay) {
  EXPECT_EQ("3rd March, 1998", spell(uk_date, 1998, 3, 3));
  EXPECT_EQ("March 3rd, 1998", spell(us_date, 1998, 3, 3));
  EXPECT_EQ("3. Maerz 1998", spell(de_date, 1998, 3, 3));
  EXPECT_EQ("31. Dezember 2099", spell(de_date, 2099, 12, 31));
  EXPECT_EQ("1. Mai 1970", spell(de_date, 1970, 5, 1));
}

// 23:00 UTC on 3 March is 08:00 on 4 March at nine hours ahead, so the UK spelling gives 4th.
TEST(DateTest, FollowsTheLocalTimeZone) {
  std::tm parts{};
  parts.tm_year = 98;
  parts.tm_mon = 2;
  parts.tm_mday = 3;
  parts.tm_hour = 23;
  std::time_t late = timegm(&parts);
  setenv("TZ", "JST-9", 1);  // nine hours ahead, no zone files needed
  tzset();
  char *s = uk_date(late);
  EXPECT_STREQ("4th March, 1998", s);
  std::free(s);
  // TZ is set back to UTC so that later tests do not inherit the nine-hour offset.
  setenv("TZ", "UTC", 1);
  tzset();
}

}  // namespace
