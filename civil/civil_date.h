// Civil dates of the proleptic Gregorian calendar as day counts and back, the one place both the
// month grid and the almanac take them from. The day algorithms are Howard Hinnant's
// ("chrono-Compatible Low-Level Date Algorithms", days_from_civil and civil_from_days, with the
// year counted from March so that the leap day ends it, in eras of 400 years): exact for every
// date whose day count fits a long, which with a 32-bit long is any year within about 5.8 million
// of 1970, far beyond the format's 16-bit years (-32768 to 32767) and the almanac's (1873 to 2200).
// The law of these functions, that a day count and its date go to each other for every day of
// those years, is a test (civil/civil_date_test.cc).
#ifndef KVCAL_CIVIL_CIVIL_DATE_H_
#define KVCAL_CIVIL_CIVIL_DATE_H_

namespace kvcal::civil {

// a / b rounded down (b > 0), for the negative days and months before an epoch.
constexpr long floor_div(long a, long b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

struct date {
  long year;
  int month;  // 1 to 12
  int day;    // 1 to 31
};

constexpr bool is_leap_year(long y) {
  return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// The days of month m (1 to 12) of year y.
constexpr int days_in_month(long y, int m) {
  constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && is_leap_year(y) ? 29 : days[m - 1];
}

// Days from 1 January 1970 to y-m-d (m 1 to 12, d 1 to the month's last).
constexpr long days_from_civil(long y, int m, int d) {
  y -= m <= 2;
  long era = floor_div(y, 400);
  long yoe = y - era * 400;                                    // 0 to 399
  long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // 0 to 365
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // 0 to 146096
  return era * 146097 + doe - 719468;  // 719468: from 1 March of year 0 to 1 January 1970
}

// The date of day z counted from 1 January 1970.
constexpr date civil_from_days(long z) {
  z += 719468;
  long era = floor_div(z, 146097);
  long doe = z - era * 146097;                                       // 0 to 146096
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // 0 to 399
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // 0 to 365
  long mp = (5 * doy + 2) / 153;                                     // 0 to 11, from March
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

// The weekday of day z counted from 1 January 1970 (a Thursday): 0 Sunday to 6 Saturday.
constexpr int weekday_of(long z) {
  return static_cast<int>(z - 7 * floor_div(z + 4, 7) + 4);
}

// Month m of year y with a month outside 1 to 12 carried into the years before or after (month
// 13 of 1995 is January 1996, month 0 December 1994).
struct year_month {
  long year;
  int month;  // 1 to 12
};
constexpr year_month carried(long y, long m) {
  long carry = floor_div(m - 1, 12);
  return {y + carry, static_cast<int>(m - 12 * carry)};
}

// The astronomers' day number (the Julian day number) of 1 January 1970: day_number(y, m, d) is
// days_from_civil(y, m, d) + this (2451545 is 1 January 2000).
inline constexpr long day_number_of_1970 = 2440588;

}  // namespace kvcal::civil

#endif  // KVCAL_CIVIL_CIVIL_DATE_H_
