// Moments and days of the almanac. A moment is a Julian date: days and fractions since noon of
// 1 January 4713 BC (Julian calendar), counted in Universal Time (UT, the civil clock less the
// zone) or in Terrestrial Time (TT, the uniform time of the theories of the sun and the moon). The
// two differ by ΔT, which the Earth's irregular turning makes and which is known from
// observations for the past and extrapolated for the future. A day is a Julian day number: the
// Gregorian civil date as one integer (2451545 is 1 January 2000), and the almanac's days are
// Japan's civil days: in Japan Standard Time (UTC+9) from 1888, in Tokyo's mean solar time
// (UT + 9h19m01s) before, as the calendars of those years counted them.
#ifndef KVCAL_ALMANAC_TIME_SCALE_H_
#define KVCAL_ALMANAC_TIME_SCALE_H_

namespace kvcal::almanac {

// The Julian day number of a Gregorian date.
long day_number(int year, int month, int day);

// The Gregorian date of a Julian day number.
struct civil_date {
  int year, month, day;
};
civil_date civil_of_day(long day);

// ΔT = TT - UT in seconds at a decimal year (2026.5 is mid-2026): the observed values of each
// 1 January from 1870 to 2026, and after them the long-term model of Stephenson, Morrison and
// Hohenkerk (2016) joined to the last of them (time_scale.cc). Past the observations it is an
// estimate, uncertain by about a minute in 2100 and some minutes in 2200; before 1870 the value of
// 1870.
double delta_t(double year);

// Terrestrial Time of a moment in Universal Time, and back.
double tt_of_ut(double jd_ut);
double ut_of_tt(double jd_tt);

// The day, in Japan's civil time, that holds a moment in Universal Time.
long jst_day(double jd_ut);
// The moment in Universal Time at which a day begins in Japan's civil time (its 0:00).
double jst_midnight(long day);

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_TIME_SCALE_H_
