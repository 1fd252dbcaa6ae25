/*
 * Converts Gregorian dates to day numbers and back, and moments between Universal Time,
 * Terrestrial Time and Japan's days. Dates use integer arithmetic alone; the time scales go
 * through a decimal year, which selects the ΔT polynomial whose seconds are then applied as a
 * fraction of a day.
 */
#include "almanac/time_scale.h"

#include <cmath>

namespace kvcal::almanac {
namespace {

constexpr double jst_offset_days = 9.0 / 24.0;

// Floor division for the day arithmetic, whose numbers may be negative before 4800 BC.
long floor_div(long a, long b) {
  // Division truncates towards zero, so one is taken off when a remainder is left and the signs
  // differ: -1 / 4 gives 0, then -1.
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

}  // namespace

long day_number(int year, int month, int day) {
  // Years counted from March, so that the leap day ends the year.
  long a = month <= 2 ? 1 : 0;
  long y = year + 4800L - a;
  long m = month + 12 * a - 3;
  // For 1 January 2000, y is 6799 and m is 10, so 306 days precede the month and the sum is
  // 2451545.
  return day + (153 * m + 2) / 5 + 365 * y + floor_div(y, 4) - floor_div(y, 100) +
         floor_div(y, 400) - 32045;
}

civil_date civil_of_day(long day) {
  long a = day + 32044;
  // b counts centuries, d the years within one, e the days since 1 March: 2451545 gives 67, 99 and
  // 306, hence m = 10 and 1 January 2000.
  long b = floor_div(4 * a + 3, 146097);
  long c = a - floor_div(146097 * b, 4);
  long d = floor_div(4 * c + 3, 1461);
  long e = c - floor_div(1461 * d, 4);
  long m = (5 * e + 2) / 153;
  return {static_cast<int>(100 * b + d - 4800 + m / 10), static_cast<int>(m + 3 - 12 * (m / 10)),
          static_cast<int>(e - (153 * m + 2) / 5 + 1)};
}

double delta_t(double y) {
  double t;
  if (y < 1900) {
    t = y - 1860;
    return 7.62 +
           t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174.0))));
  }
  if (y < 1920) {
    t = y - 1900;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 - t * 0.000197)));
  }
  if (y < 1941) {
    t = y - 1920;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  if (y < 1961) {
    t = y - 1950;
    return 29.07 + t * (0.407 + t * (-1.0 / 233 + t / 2547.0));
  }
  if (y < 1986) {
    t = y - 1975;
    return 45.45 + t * (1.067 + t * (-1.0 / 260 - t / 718.0));
  }
  if (y < 2005) {
    t = y - 2000;
    return 63.86 +
           t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
  }
  if (y < 2050) {
    t = y - 2000;
    return 62.92 + t * (0.32217 + t * 0.005589);
  }
  double u = (y - 1820) / 100;
  // The last term shrinks to 0 at 2150, where the plain parabola takes over; at 2050 this gives
  // 93.0, as the polynomial before it does.
  if (y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
  return -20 + 32 * u * u;
}

namespace {

double year_of(double jd) {
  return 2000.0 + (jd - 2451544.5) / 365.2425;
}

}  // namespace

double tt_of_ut(double jd_ut) {
  return jd_ut + delta_t(year_of(jd_ut)) / 86400.0;
}

double ut_of_tt(double jd_tt) {
  // ΔT changes by well under a second a year: evaluated at the TT moment it is the same.
  return jd_tt - delta_t(year_of(jd_tt)) / 86400.0;
}

long jst_day(double jd_ut) {
  // Julian dates turn at noon; the half day moves that to midnight. Day 2451545 thus begins in
  // Japan at 2451544.125.
  return static_cast<long>(std::floor(jd_ut + 0.5 + jst_offset_days));
}

double jst_midnight(long day) {
  return static_cast<double>(day) - 0.5 - jst_offset_days;
}

}  // namespace kvcal::almanac
