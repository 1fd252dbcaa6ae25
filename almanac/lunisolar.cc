#include "almanac/lunisolar.h"

#include <algorithm>

#include "almanac/almanac_facts.h"

namespace kvcal::almanac {

long new_moon_day(long k) {
  return new_moon_of(k).day;
}

long lunation_holding(long day) {
  // A first guess from the mean lunation, 29.53 days, counted from the new moon of 6 January 2000
  // (day 2451550), within a lunation of the true one.
  long k = (day - 2451550) * 100 / 2953;
  while (new_moon_day(k) > day) --k;
  while (new_moon_day(k + 1) <= day) ++k;
  return k;
}

lunisolar_year lunisolar_year_to(int year) {
  lunisolar_year y;
  long from = lunation_holding(sun_day(year - 1, 270));
  long to = lunation_holding(sun_day(year, 270));
  // 12 or 13 in every year of the theories' range; held to the table's 13 whatever the year.
  y.months = static_cast<int>(std::clamp(to - from, 1L, 13L));
  for (int i = 0; i <= y.months; ++i) y.first_day[i] = new_moon_day(from + i);
  int leap_at = y.months == 13 ? leap_month_index(year, y.first_day) : -1;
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
