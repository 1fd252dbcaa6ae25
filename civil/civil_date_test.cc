#include "civil/civil_date.h"

#include <gtest/gtest.h>

namespace kvcal::civil {
namespace {

// Known days (from Python's proleptic calendar, the 16-bit ends through its 400-year cycle): the
// epoch, the almanac's J2000 day, the Gregorian start, leap days of the 400- and 100-year rules,
// and the ends of the format's 16-bit years.
TEST(CivilDate, KnownDays) {
  struct {
    const char* name;
    date d;
    long days;
    int weekday;
  } cases[] = {
      {"the epoch, a Thursday", {1970, 1, 1}, 0, 4},
      {"1 January 2000", {2000, 1, 1}, 10957, 6},
      {"29 February 2000 (400-year rule)", {2000, 2, 29}, 11016, 2},
      {"1 March 1900 (no 29 February)", {1900, 3, 1}, -25508, 4},
      {"15 October 1582, the Gregorian start", {1582, 10, 15}, -141427, 5},
      {"1 March of year 0", {0, 3, 1}, -719468, 3},
      {"1 January -32768", {-32768, 1, 1}, -12687794, 4},
      {"31 December 32767", {32767, 12, 31}, 11248737, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(days_from_civil(c.d.year, c.d.month, c.d.day), c.days) << c.name;
    date back = civil_from_days(c.days);
    EXPECT_EQ(back.year, c.d.year) << c.name;
    EXPECT_EQ(back.month, c.d.month) << c.name;
    EXPECT_EQ(back.day, c.d.day) << c.name;
    EXPECT_EQ(weekday_of(c.days), c.weekday) << c.name;
  }
  EXPECT_EQ(days_from_civil(2000, 1, 1) + day_number_of_1970, 2451545);
}

// The law: over every day of the format's years (-32768 to 32767, which hold the almanac's), the
// days count on by one from date to date, the day count goes to its date and back, and every
// month has the days days_in_month gives it.
TEST(CivilDate, EveryDayGoesToItsDateAndBack) {
  long z = days_from_civil(-32768, 1, 1);
  int wrong = 0;
  for (long y = -32768; y <= 32767; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= days_in_month(y, m); ++d, ++z) {
        date back = civil_from_days(z);
        if (days_from_civil(y, m, d) != z || back.year != y || back.month != m || back.day != d) {
          if (++wrong <= 5) ADD_FAILURE() << y << "-" << m << "-" << d << " and day " << z;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(z, days_from_civil(32768, 1, 1));
}

TEST(CivilDate, MonthsCarriedIntoTheYears) {
  struct {
    long y, m;
    year_month want;
  } cases[] = {
      {1995, 12, {1995, 12}}, {1995, 13, {1996, 1}},   {1995, 0, {1994, 12}},
      {1995, -11, {1994, 1}}, {1995, -12, {1993, 12}}, {1995, 25, {1997, 1}},
  };
  for (const auto& c : cases) {
    year_month got = carried(c.y, c.m);
    EXPECT_EQ(got.year, c.want.year) << c.y << "/" << c.m;
    EXPECT_EQ(got.month, c.want.month) << c.y << "/" << c.m;
  }
}

TEST(CivilDate, FloorDivision) {
  EXPECT_EQ(floor_div(7, 7), 1);
  EXPECT_EQ(floor_div(6, 7), 0);
  EXPECT_EQ(floor_div(-1, 7), -1);
  EXPECT_EQ(floor_div(-7, 7), -1);
  EXPECT_EQ(floor_div(-8, 7), -2);
}

}  // namespace
}  // namespace kvcal::civil
