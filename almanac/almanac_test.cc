#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "almanac/almanac_facts.h"
#include "almanac/lunisolar.h"
#include "almanac/month_almanac.h"
#include "almanac/moon_phase.h"
#include "almanac/sexagenary.h"
#include "almanac/sun.h"
#include "almanac/time_scale.h"

namespace kvcal::almanac {
namespace {

TEST(TimeScaleTest, DayNumbersAndDates) {
  EXPECT_EQ(day_number(2000, 1, 1), 2451545);
  EXPECT_EQ(day_number(1873, 1, 1), 2405160);
  for (long d : {2405160L, 2451545L, 2451604L, 2524959L}) {
    civil_date c = civil_of_day(d);
    EXPECT_EQ(day_number(c.year, c.month, c.day), d);
  }
  civil_date leap = civil_of_day(day_number(2024, 3, 1) - 1);
  EXPECT_EQ(leap.month * 100 + leap.day, 229);
  // 23:59:59 JST on 31 December 1999 is 14:59:59 UT.
  EXPECT_EQ(jst_day(2451543.5 + 14.0 / 24 + 59.0 / 1440), 2451544);
  EXPECT_EQ(jst_day(2451543.5 + 15.0 / 24), 2451545);
}

// ΔT on the observed values (1 January of the year, to a hundredth of a second) and after them
// the long-term model, which runs on from the last of them without a step in value or rate.
TEST(TimeScaleTest, DeltaTFollowsTheObservedValuesThenTheLongTermModel) {
  struct {
    double year, seconds, within;
  } cases[] = {
      {1873.0, -1.28, 0.01},
      {1880.0, -5.40, 0.01},
      {1900.0, -2.72, 0.01},
      {1950.0, 29.15, 0.01},
      {2000.0, 63.83, 0.01},
      {2020.0, 69.36, 0.01},
      {2025.0, 69.14, 0.01},
      {2025.5, 69.12, 0.01},
      {2026.0, 69.11, 0.01},
      // The model: 69.11 s - 0.03 s a year (2025 to 2026) + 32.5 s a century squared.
      {2050.0, 70.26, 0.01},
      {2100.0, 84.69, 0.01},
      {2200.0, 162.29, 0.01},
  };
  for (const auto& c : cases) EXPECT_NEAR(delta_t(c.year), c.seconds, c.within) << c.year;
  for (double y = 2026.0 - 1e-6; y < 2026.0 + 1e-6; y += 1e-7) {
    EXPECT_NEAR(delta_t(y), 69.11, 1e-4) << y;
  }
  EXPECT_NEAR((delta_t(2026.001) - delta_t(2025.999)) / 0.002, -0.03, 0.001);
}

// Japan's civil days: Tokyo's mean time (UT + 9h19m01s) until the last day of 1887, Japan
// Standard Time from 1 January 1888.
TEST(TimeScaleTest, CivilDaysInTokyoMeanTimeBefore1888) {
  long d1884 = day_number(1884, 4, 1);
  // 14:45 UT on 31 March 1884 is 00:04 on 1 April in Tokyo's mean time, 23:45 in JST.
  EXPECT_EQ(jst_day(static_cast<double>(d1884) - 1.5 + 14.75 / 24), d1884);
  EXPECT_NEAR((jst_midnight(d1884) - (d1884 - 0.5)) * 86400, -(9 * 3600 + 19 * 60 + 1), 1e-3);
  long d1888 = day_number(1888, 1, 1);
  EXPECT_NEAR((jst_midnight(d1888) - (d1888 - 0.5)) * 86400, -9 * 3600, 1e-3);
  EXPECT_EQ(jst_day(jst_midnight(d1888)), d1888);
  EXPECT_EQ(jst_day(jst_midnight(d1888) - 1e-6), d1888 - 1);
  EXPECT_EQ(jst_day(jst_midnight(d1888 - 1)), d1888 - 1);
  // The new moon of 25 April 1884 at 23:57 JST came at 00:16 on the 26th in Tokyo's mean time,
  // which begins the lunar month there.
  EXPECT_EQ(new_moon_day(-1431), day_number(1884, 4, 26));
}

// Meeus, Astronomical Algorithms, example 25.b: 1992 October 13.0 TD, the apparent longitude
// 199°54'21.818" with the nutation of 15.908" in it.
TEST(SunTest, ApparentLongitudeOfMeeusExample) {
  EXPECT_NEAR(nutation_in_longitude(2448908.5) * 3600, 15.908, 0.03);
  EXPECT_NEAR(sun_apparent_longitude(2448908.5), 199 + 54 / 60.0 + 21.818 / 3600, 0.5 / 3600);
}

// The rough longitude, which decides the principal term at a midnight unless it lies within 0.1°
// of one, is within 0.02° of the theory's throughout the almanac's years.
TEST(SunTest, RoughLongitudeIsWithinTwoHundredthsOfADegree) {
  double worst = 0;
  for (double t = day_number(1873, 1, 1); t < day_number(2201, 1, 1); t += 3.7) {
    double off =
        std::remainder(sun_apparent_longitude_roughly(t) - sun_apparent_longitude(t), 360.0);
    worst = std::max(worst, std::fabs(off));
  }
  EXPECT_LT(worst, 0.02);
}

TEST(SunTest, TermMomentsReachTheirLongitude) {
  for (int year : {1873, 1950, 2026, 2200}) {
    for (int term = 0; term < 24; ++term) {
      double t = sun_reaches(year, 15.0 * term);
      double off = std::remainder(sun_apparent_longitude(t) - 15.0 * term, 360.0);
      EXPECT_LT(std::fabs(off), 1e-6) << year << " " << term;
      EXPECT_EQ(civil_of_day(jst_day(t)).year, year) << year << " " << term;
    }
  }
}

// Meeus, example 49.a: the new moon of February 1977, JDE 2443192.65118 (03:37:42 TD on the 18th).
TEST(MoonPhaseTest, NewMoonOfMeeusExample) {
  EXPECT_NEAR(phase_moment(-283, new_moon), 2443192.65118, 1.0 / 86400);
  EXPECT_EQ(lunation_near(2443192.0), -283);
}

TEST(MoonPhaseTest, PhasesFollowEachOther) {
  for (long k = -1570; k < 2500; k += 37) {
    double t = phase_moment(k, new_moon);
    for (int p = 1; p < 4; ++p) {
      double next = phase_moment(k, static_cast<moon_phase>(p));
      EXPECT_GT(next - t, 6.0) << k << " " << p;
      EXPECT_LT(next - t, 8.6) << k << " " << p;
      t = next;
    }
  }
}

// The day's lunar date, as M/D or 閏M/D.
std::string lunar_text(int y, int m, int d) {
  return lunar_date_text(almanac_of_month(y, m).day[d]);
}

// Leap months as the calendars of Japan print them, and the first day of each.
TEST(LunisolarTest, PublishedLeapMonths) {
  struct leap_case {
    const char* name;
    int year, month, day;
    const char *first, *before;
  } cases[] = {
      {"閏5月 2017", 2017, 6, 24,
       "\x89\x5B"
       "5/1",
       "5/29"},
      {"閏4月 2020", 2020, 5, 23,
       "\x89\x5B"
       "4/1",
       "4/30"},
      {"閏2月 2023", 2023, 3, 22,
       "\x89\x5B"
       "2/1",
       "2/30"},
      {"閏6月 2025", 2025, 7, 25,
       "\x89\x5B"
       "6/1",
       "6/30"},
      {"閏11月 2033", 2033, 12, 22,
       "\x89\x5B"
       "11/1",
       "11/30"},
  };
  for (const leap_case& c : cases) {
    EXPECT_EQ(lunar_text(c.year, c.month, c.day), c.first) << c.name;
    EXPECT_EQ(lunar_text(c.year, c.month, c.day - 1).substr(0, std::string(c.before).find('/')),
              std::string(c.before).substr(0, std::string(c.before).find('/')))
        << c.name;
  }
}

TEST(LunisolarTest, YearsHaveTwelveOrThirteenMonthsAndOneLeapAtMost) {
  for (int y = first_year; y <= last_year; ++y) {
    lunisolar_year l = lunisolar_year_to(y);
    ASSERT_TRUE(l.months == 12 || l.months == 13) << y;
    int leaps = 0;
    for (int i = 0; i < l.months; ++i) {
      leaps += l.leap[i];
      long length = l.first_day[i + 1] - l.first_day[i];
      EXPECT_TRUE(length == 29 || length == 30) << y << " " << i;
    }
    EXPECT_EQ(leaps, l.months - 12) << y;
    EXPECT_EQ(l.number[0], 11) << y;
    EXPECT_EQ(l.number[l.months - 1], 10) << y;
  }
}

TEST(MonthAlmanacTest, DaysOfPublishedCalendars) {
  struct day_case {
    const char* name;
    int year, month, day;
    const char *rokuyo, *term, *lunar, *phase;
  } cases[] = {
      // 旧正月 2025 on the new moon of 29 January; 元日 2024 a 赤口.
      {"2025-01-29", 2025, 1, 29, "\x90\xE6\x8F\x9F", "", "1/1", "\x90\x56\x8C\x8E"},
      {"2024-01-01", 2024, 1, 1, "\x90\xD4\x8C\xFB", "", "11/20", ""},
      // 節分 on 2 February in 2025, 立春 on the 3rd.
      {"2025-02-02", 2025, 2, 2, nullptr, "\x90\xDF\x95\xAA", nullptr, nullptr},
      {"2025-02-03", 2025, 2, 3, nullptr, "\x97\xA7\x8F\x74", nullptr, nullptr},
      // 春分 2025 on the 20th; 彼岸の入り the 17th, 彼岸明け the 23rd.
      {"2025-03-20", 2025, 3, 20, nullptr, "\x8F\x74\x95\xAA", nullptr, nullptr},
      {"2025-03-17", 2025, 3, 17, nullptr, "\x94\xDE\x8A\xDD\x82\xCC\x93\xFC\x82\xE8", nullptr,
       nullptr},
      {"2025-03-23", 2025, 3, 23, nullptr, "\x94\xDE\x8A\xDD\x96\xBE\x82\xAF", nullptr, nullptr},
      // 八十八夜 2025 on 1 May, 二百十日 on 31 August, 土用の入り on 19 July.
      {"2025-05-01", 2025, 5, 1, nullptr, "\x94\xAA\x8F\x5C\x94\xAA\x96\xE9", nullptr, nullptr},
      {"2025-08-31", 2025, 8, 31, nullptr, "\x93\xF1\x95\x53\x8F\x5C\x93\xFA", nullptr, nullptr},
      {"2025-07-19", 2025, 7, 19, nullptr, "\x93\x79\x97\x70\x82\xCC\x93\xFC\x82\xE8", nullptr,
       nullptr},
      // 社日 2016 on 17 March (彼岸の入り, which is its text) and 23 September, the 戊 days nearest
      // 春分 (the 20th, 辛卯) and 秋分 (the 22nd, 丁酉).
      {"2016-03-17", 2016, 3, 17, nullptr, "\x94\xDE\x8A\xDD\x82\xCC\x93\xFC\x82\xE8", nullptr,
       nullptr},
      {"2016-09-23", 2016, 9, 23, nullptr, "\x8E\xD0\x93\xFA", nullptr, nullptr},
      // The full moon of 7 October 2025, the day after 十五夜 (旧8/15).
      {"2025-10-07", 2025, 10, 7, nullptr, "", "8/16", "\x96\x9E\x8C\x8E"},
      {"2025-10-06", 2025, 10, 6, nullptr, "", "8/15", ""},
  };
  EXPECT_TRUE(almanac_of_month(2016, 3).day[17].shanichi);
  for (const day_case& c : cases) {
    almanac_day d = almanac_of_month(c.year, c.month).day[c.day];
    if (c.rokuyo) {
      EXPECT_EQ(rokuyo_text(d), c.rokuyo) << c.name;
    }
    if (c.term) {
      EXPECT_EQ(term_text(d), c.term) << c.name;
    }
    if (c.lunar) {
      EXPECT_EQ(lunar_date_text(d), c.lunar) << c.name;
    }
    if (c.phase) {
      EXPECT_EQ(phase_text(d), c.phase) << c.name;
    }
  }
}

// 社日 in every year: a 戊 day (of the sexagenary days) within five days of the equinox, none
// nearer; on a tie, the one before when the equinox comes before noon, and always the one before
// in the calendars before 1881's.
TEST(MonthAlmanacTest, ShanichiIsTheNearestTsuchinoeDay) {
  int ties = 0, early_ties_after_noon = 0;
  for (int y = first_year; y <= last_year; ++y) {
    for (int m : {3, 9}) {
      month_almanac a = almanac_of_month(y, m);
      double moment = ut_of_tt(sun_reaches(y, m == 3 ? 0.0 : 180.0));
      long equinox = jst_day(moment);
      long first = day_number(y, m, 1);
      int found = 0;
      for (int d = 1; d <= a.days; ++d) {
        if (!a.day[d].shanichi) continue;
        ++found;
        long day = first + d - 1;
        EXPECT_EQ(sexagenary_of_day(day) % 10, 4) << y << "-" << m;
        long off = day - equinox;
        EXPECT_LE(std::labs(off), 5) << y << "-" << m;
        if (std::labs(off) == 5) {
          ++ties;
          bool before_noon = moment - jst_midnight(equinox) < 0.5;
          if (y < 1881 && !before_noon) ++early_ties_after_noon;
          EXPECT_EQ(off < 0, y < 1881 || before_noon) << y << "-" << m;
        }
      }
      EXPECT_EQ(found, 1) << y << "-" << m;
    }
  }
  EXPECT_GT(ties, 0);
  // The one tie of the early calendars with the equinox after noon: 秋分 1874 on a 癸 day, 社日 on
  // the 戊 day before it, the 18th, where the later rule would give the 28th.
  EXPECT_EQ(early_ties_after_noon, 1);
  EXPECT_TRUE(almanac_of_month(1874, 9).day[18].shanichi);
}

TEST(MonthAlmanacTest, MoonAgeAndRange) {
  month_almanac jan = almanac_of_month(2025, 1);
  ASSERT_TRUE(jan.known);
  EXPECT_EQ(jan.days, 31);
  // New moon 21:36 JST on 29 January: 20.6 days before that at noon... the age at noon on the
  // 30th is 0.6.
  EXPECT_EQ(jan.day[30].moon_age, 6);
  EXPECT_GT(jan.day[29].moon_age, 280);
  EXPECT_FALSE(almanac_of_month(1872, 12).known);
  EXPECT_FALSE(almanac_of_month(2201, 1).known);
  EXPECT_TRUE(almanac_of_month(2200, 12).known);
  EXPECT_EQ(almanac_of_month(2024, 2).days, 29);
}

// Every month of every year: each solar term once, phases about weekly, lunar days in order.
TEST(MonthAlmanacTest, EveryMonthHoldsTwoTermsAndItsPhases) {
  for (int y = first_year; y <= last_year; ++y) {
    for (int m = 1; m <= 12; ++m) {
      month_almanac a = almanac_of_month(y, m);
      int terms = 0, phases = 0;
      for (int d = 1; d <= a.days; ++d) {
        terms += a.day[d].term >= 0;
        phases += a.day[d].phase >= 0;
        ASSERT_GE(a.day[d].lunar_day, 1);
        ASSERT_LE(a.day[d].lunar_day, 30);
        ASSERT_LT(a.day[d].moon_age, 300);
        ASSERT_GE(a.day[d].moon_age, 0);
      }
      ASSERT_EQ(terms, 2) << y << "-" << m;
      ASSERT_GE(phases, 3) << y << "-" << m;
    }
  }
}

// The table the build made holds the theory's facts for every lunation and year of its range.
TEST(AlmanacTableTest, HoldsTheTheorysFacts) {
  for (long k = first_tabled_lunation; k <= last_tabled_lunation; ++k) {
    new_moon_facts want = computed_new_moon(k), got = tabled_new_moon(k);
    ASSERT_EQ(got.day, want.day) << "lunation " << k;
    ASSERT_EQ(got.noon_age, want.noon_age) << "lunation " << k;
    ASSERT_EQ(got.after_noon, want.after_noon) << "lunation " << k;
    for (int p = 1; p <= 3; ++p) {
      ASSERT_EQ(tabled_phase_day(k, p), computed_phase_day(k, p)) << "lunation " << k << " " << p;
    }
  }
  for (int y = first_tabled_year; y <= last_tabled_year; ++y) {
    for (int longitude : sun_longitudes) {
      ASSERT_EQ(tabled_sun_day(y, longitude), computed_sun_day(y, longitude))
          << y << " " << longitude;
    }
  }
}

// Taken from the table, every month's almanac, its solar terms' days and every lunisolar year
// are the theory's.
TEST(AlmanacTableTest, EveryMonthFromTheTableIsTheTheorys) {
  struct restore_theory {
    ~restore_theory() { use_almanac_table(false); }
  } restore;
  for (int y = first_year; y <= last_year + 1; ++y) {
    use_almanac_table(false);
    lunisolar_year want = lunisolar_year_to(y);
    use_almanac_table(true);
    lunisolar_year got = lunisolar_year_to(y);
    ASSERT_EQ(got.months, want.months) << y;
    for (int i = 0; i < want.months; ++i) {
      ASSERT_EQ(got.first_day[i], want.first_day[i]) << y << " " << i;
      ASSERT_EQ(got.number[i], want.number[i]) << y << " " << i;
      ASSERT_EQ(got.leap[i], want.leap[i]) << y << " " << i;
    }
    if (y > last_year) break;
    for (int m = 1; m <= 12; ++m) {
      use_almanac_table(false);
      month_almanac theory = almanac_of_month(y, m);
      int terms[2] = {solar_term_day(y, m, 0), solar_term_day(y, m, 1)};
      use_almanac_table(true);
      month_almanac table = almanac_of_month(y, m);
      ASSERT_EQ(table.days, theory.days);
      for (int d = 1; d <= theory.days; ++d) {
        const almanac_day &a = table.day[d], &b = theory.day[d];
        ASSERT_TRUE(a.rokuyo == b.rokuyo && a.term == b.term && a.seasonal == b.seasonal &&
                    a.shanichi == b.shanichi && a.phase == b.phase &&
                    a.lunar_month == b.lunar_month && a.leap == b.leap &&
                    a.lunar_day == b.lunar_day && a.moon_age == b.moon_age &&
                    a.sexagenary == b.sexagenary && a.choku == b.choku && a.senjitsu == b.senjitsu)
            << y << "-" << m << "-" << d;
      }
      ASSERT_EQ(solar_term_day(y, m, 0), terms[0]) << y << "-" << m;
      ASSERT_EQ(solar_term_day(y, m, 1), terms[1]) << y << "-" << m;
    }
  }
}

}  // namespace
}  // namespace kvcal::almanac
