#include "almanac/lunisolar.h"

#include <algorithm>
#include <cmath>

#include "almanac/moon_phase.h"
#include "almanac/sun.h"
#include "almanac/time_scale.h"

namespace kvcal::almanac {
namespace {

// The principal term (0 to 11, the sun's apparent longitude in 30° steps) in force when a day
// begins in Japan's time: a month holds a principal term when the one in force at its end differs
// from the one at its beginning.
int principal_term_at(long day) {
  double t = tt_of_ut(jst_midnight(day));
  double lambda = sun_apparent_longitude_roughly(t);
  // Within a tenth of a degree of a principal term only the theory tells which side it is on.
  double from_term = std::fmod(lambda, 30.0);
  if (from_term < 0.1 || from_term > 29.9) lambda = sun_apparent_longitude(t);
  return static_cast<int>(lambda / 30.0) % 12;
}

// The lunation that begins the month holding `day`.
long lunation_holding(long day) {
  long k = lunation_near(static_cast<double>(day));
  while (new_moon_day(k) > day) --k;
  while (new_moon_day(k + 1) <= day) ++k;
  return k;
}

}  // namespace

long new_moon_day(long k) {
  return jst_day(ut_of_tt(phase_moment(k, new_moon)));
}

long day_sun_reaches(int year, double longitude) {
  return jst_day(ut_of_tt(sun_reaches(year, longitude)));
}

lunisolar_year lunisolar_year_to(int year) {
  lunisolar_year y;
  long from = lunation_holding(day_sun_reaches(year - 1, 270));
  long to = lunation_holding(day_sun_reaches(year, 270));
  // 12 or 13 in every year of the theories' range; held to the table's 13 whatever the year.
  y.months = static_cast<int>(std::clamp(to - from, 1L, 13L));
  for (int i = 0; i <= y.months; ++i) y.first_day[i] = new_moon_day(from + i);
  int leap_at = -1;
  if (y.months == 13) {
    // Where more months than the one leap month lack a principal term (as from 2033 to 2034),
    // the first of them is the leap month: the resolution Japan's calendar makers adopted for 2033,
    // and the rule of the neighbouring lunar calendars.
    int term = principal_term_at(y.first_day[1]);
    for (int i = 1; i < y.months && leap_at < 0; ++i) {
      int next = principal_term_at(y.first_day[i + 1]);
      if (next == term) leap_at = i;
      term = next;
    }
  }
  int number = 11;
  for (int i = 0; i < y.months; ++i) {
    if (i == leap_at) {
      y.leap[i] = true;
    } else if (i > 0) {
      number = number % 12 + 1;
    }
    y.number[i] = number;
  }
  return y;
}

lunar_date lunar_date_in(const lunisolar_year& y, long day) {
  int i = 0;
  while (i + 1 < y.months && y.first_day[i + 1] <= day) ++i;
  return {y.number[i], y.leap[i], static_cast<int>(day - y.first_day[i] + 1)};
}

}  // namespace kvcal::almanac
