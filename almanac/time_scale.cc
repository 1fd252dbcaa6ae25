#include "almanac/time_scale.h"

#include <cmath>

#include "civil/civil_date.h"

namespace kvcal::almanac {
namespace {

// Japan's civil time: Japan Standard Time (UTC+9) from 1 January 1888 (Imperial Ordinance 51 of
// 1886); before it the calendars gave their moments in Tokyo's mean solar time, 9h19m01s ahead of
// Greenwich by the comparison of the 1873 calendar with the British almanac that the national
// observatory's calendar notes make.
constexpr double jst_offset_days = 9.0 / 24.0;
constexpr double tokyo_mean_offset_days = (9 * 3600 + 19 * 60 + 1) / 86400.0;
constexpr long standard_time_first_day = 2410638;  // 1 January 1888

double zone_offset(long day) {
  return day < standard_time_first_day ? tokyo_mean_offset_days : jst_offset_days;
}

}  // namespace

long day_number(int year, int month, int day) {
  return civil::days_from_civil(year, month, day) + civil::day_number_of_1970;
}

civil_date civil_of_day(long day) {
  civil::date d = civil::civil_from_days(day - civil::day_number_of_1970);
  return {static_cast<int>(d.year), d.month, d.day};
}

namespace {

// ΔT on 1 January of each year from 1870 to 2026, in hundredths of a second: to 1973 the values
// of the Astronomical Almanac's table (pages K8-K9), from 1974 those derived from the IERS's
// observations of the Earth's rotation (the USNO's series of TT - UT1, deltat.data).
constexpr int observed_first = 1870;
constexpr short observed[] = {
    161,  10,   -102, -128, -269, -324, -364, -454, -471, -511,  // 1870
    -540, -542, -520, -546, -546, -579, -563, -564, -580, -566,  // 1880
    -587, -601, -619, -664, -644, -647, -609, -576, -466, -374,  // 1890
    -272, -154, -2,   124,  264,  386,  537,  614,  775,  913,   // 1900
    1046, 1153, 1336, 1465, 1601, 1720, 1824, 1906, 2025, 2095,  // 1910
    2116, 2225, 2241, 2303, 2349, 2362, 2386, 2449, 2434, 2408,  // 1920
    2402, 2400, 2387, 2395, 2386, 2393, 2373, 2392, 2396, 2402,  // 1930
    2433, 2483, 2530, 2570, 2624, 2677, 2728, 2778, 2825, 2871,  // 1940
    2915, 2957, 2997, 3036, 3072, 3107, 3135, 3168, 3218, 3268,  // 1950
    3315, 3359, 3400, 3447, 3503, 3573, 3654, 3743, 3829, 3920,  // 1960
    4018, 4117, 4223, 4337, 4448, 4548, 4646, 4752, 4853, 4959,  // 1970
    5054, 5138, 5217, 5296, 5379, 5434, 5487, 5532, 5582, 5630,  // 1980
    5686, 5757, 5831, 5912, 5998, 6079, 6163, 6230, 6297, 6347,  // 1990
    6383, 6409, 6430, 6447, 6457, 6469, 6485, 6515, 6546, 6578,  // 2000
    6607, 6632, 6660, 6691, 6728, 6764, 6810, 6859, 6897, 6922,  // 2010
    6936, 6936, 6929, 6920, 6918, 6914, 6911,                    // 2020
};
constexpr int observed_count = static_cast<int>(sizeof observed / sizeof observed[0]);
constexpr int observed_last = observed_first + observed_count - 1;

// The long-term model after the last observation: the length of day growing by 1.78 ms a century
// (Stephenson, Morrison and Hohenkerk 2016, Proc. R. Soc. A 472: 20160404, the 32.5 u² of their
// parabola), from the last observed value at the rate of the last observed year, so that ΔT and
// its rate run on without a step.
constexpr double long_term_curvature = 32.5 / 10000.0;  // s / year², the second derivative halved

double observed_at(int i) {
  return observed[i] / 100.0;
}

}  // namespace

double delta_t(double y) {
  // Between two years' values a straight line: ΔT changes by at most 1.9 s a year from 1870 on,
  // and its curve bends too little for the line to stray by a tenth of a second.
  double from_first = y - observed_first;
  if (from_first <= 0) return observed_at(0);
  int i = static_cast<int>(from_first);
  if (i < observed_count - 1) {
    double f = from_first - i;
    return observed_at(i) + f * (observed_at(i + 1) - observed_at(i));
  }
  double t = y - observed_last;
  double rate = observed_at(observed_count - 1) - observed_at(observed_count - 2);
  return observed_at(observed_count - 1) + t * (rate + t * long_term_curvature);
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
  long day = static_cast<long>(std::floor(jd_ut + 0.5 + jst_offset_days));
  if (day >= standard_time_first_day) return day;
  // The last 19 minutes of 1887 by Tokyo's clock, which lay before midnight in standard time,
  // were the end of that year's last day.
  long tokyo_day = static_cast<long>(std::floor(jd_ut + 0.5 + tokyo_mean_offset_days));
  return tokyo_day < standard_time_first_day ? tokyo_day : standard_time_first_day - 1;
}

double jst_midnight(long day) {
  return static_cast<double>(day) - 0.5 - zone_offset(day);
}

}  // namespace kvcal::almanac
