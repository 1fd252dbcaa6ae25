// Prints the almanac's moments for the years asked, for the comparison with an independent
// ephemeris (tests/almanac_reference.py): every solar term, every new moon and the months of every
// lunisolar year.
//
//   T year term jd_tt jst_day    the sun at 15 x term degrees in that year
//   N lunation jd_tt jst_day     a new moon
//   M year first_day number leap a month of the lunisolar year ending in that year's 11th month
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
  for (int y = first; y <= last; ++y) {
    for (int term = 0; term < 24; ++term) {
      double t = sun_reaches(y, 15.0 * term);
      std::printf("T %d %d %.7f %ld\n", y, term, t, jst_day(ut_of_tt(t)));
    }
  }
  long k0 = lunation_near(static_cast<double>(day_number(first, 1, 1)));
  long k1 = lunation_near(static_cast<double>(day_number(last, 12, 31)));
  for (long k = k0; k <= k1; ++k) {
    double t = phase_moment(k, new_moon);
    std::printf("N %ld %.7f %ld\n", k, t, jst_day(ut_of_tt(t)));
  }
  for (int y = first; y <= last; ++y) {
    lunisolar_year l = lunisolar_year_to(y);
    for (int i = 0; i < l.months; ++i) {
      std::printf("M %d %ld %d %d\n", y, l.first_day[i], l.number[i], l.leap[i] ? 1 : 0);
    }
  }
  return 0;
}
