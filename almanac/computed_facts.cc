// The almanac's facts from the theory: the moments of the moon's phases (moon_phase.h) and of the
// sun's longitudes (sun.h), turned into Universal Time and Japan's days (time_scale.h).
#include <cmath>

#include "almanac/almanac_facts.h"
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

}  // namespace

new_moon_facts computed_new_moon(long k) {
  double moment = ut_of_tt(phase_moment(k, new_moon));
  new_moon_facts f;
  f.day = jst_day(moment);
  double noon = jst_midnight(f.day) + 0.5;
  f.noon_age = static_cast<int>(std::lround((noon - moment) * 10.0));
  f.after_noon = !(moment <= noon);
  return f;
}

long computed_phase_day(long k, int phase) {
  return jst_day(ut_of_tt(phase_moment(k, static_cast<moon_phase>(phase))));
}

long computed_sun_day(int year, int longitude) {
  return jst_day(ut_of_tt(sun_reaches(year, static_cast<double>(longitude))));
}

bool computed_sun_before_noon(int year, int longitude) {
  double moment = ut_of_tt(sun_reaches(year, static_cast<double>(longitude)));
  return moment - jst_midnight(jst_day(moment)) < 0.5;
}

int computed_leap_month_index(int, const long first_day[14]) {
  // Where more months than the one leap month lack a principal term (as from 2033 to 2034), the
  // first of them is the leap month: the resolution Japan's calendar makers adopted for 2033, and
  // the rule of the neighbouring lunar calendars.
  int term = principal_term_at(first_day[1]);
  for (int i = 1; i < 13; ++i) {
    int next = principal_term_at(first_day[i + 1]);
    if (next == term) return i;
    term = next;
  }
  return -1;
}

}  // namespace kvcal::almanac
