// Prints the almanac's moments for the years asked, for the comparison with independent
// ephemerides (tests/almanac_reference.py): the sun at every solar term and at the longitudes of
// the seasonal days, every phase of the moon and the months of every lunisolar year. Moments are
// Julian dates in Terrestrial Time and in Universal Time (their difference is the almanac's ΔT),
// days Julian day numbers in Japan's civil time.
//
//   T year longitude jd_tt jd_ut day     the sun at that longitude in that year
//   P lunation phase jd_tt jd_ut day     phase 0 new moon, 1 first quarter, 2 full, 3 last quarter
//   M year first_day number leap         a month of the lunisolar year ending in that year's 11th
#include <cstdio>
#include <cstdlib>

#include "almanac/lunisolar.h"
#include "almanac/moon_phase.h"
#include "almanac/sun.h"
#include "almanac/time_scale.h"

using namespace kvcal::almanac;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: almanac_dump FIRST_YEAR LAST_YEAR\n");
    return 2;
  }
  int first = std::atoi(argv[1]);
  int last = std::atoi(argv[2]);
  constexpr int seasonal_longitudes[] = {27, 80, 100, 117, 207, 297};
  for (int y = first; y <= last; ++y) {
    auto print = [y](int longitude) {
      double t = sun_reaches(y, longitude);
      double ut = ut_of_tt(t);
      std::printf("T %d %d %.7f %.7f %ld\n", y, longitude, t, ut, jst_day(ut));
    };
    for (int term = 0; term < 24; ++term) print(15 * term);
    for (int longitude : seasonal_longitudes) print(longitude);
  }
  long k0 = lunation_near(static_cast<double>(day_number(first, 1, 1)));
  long k1 = lunation_near(static_cast<double>(day_number(last, 12, 31)));
  for (long k = k0; k <= k1; ++k) {
    for (int p = 0; p < 4; ++p) {
      double t = phase_moment(k, static_cast<moon_phase>(p));
      double ut = ut_of_tt(t);
      std::printf("P %ld %d %.7f %.7f %ld\n", k, p, t, ut, jst_day(ut));
    }
  }
  for (int y = first; y <= last; ++y) {
    lunisolar_year l = lunisolar_year_to(y);
    for (int i = 0; i < l.months; ++i) {
      std::printf("M %d %ld %d %d\n", y, l.first_day[i], l.number[i], l.leap[i] ? 1 : 0);
    }
  }
  return 0;
}
