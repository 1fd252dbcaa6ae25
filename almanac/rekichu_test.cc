#include "almanac/rekichu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "almanac/era.h"
#include "almanac/month_almanac.h"
#include "almanac/sexagenary.h"
#include "almanac/time_scale.h"

namespace kvcal::almanac {
namespace {

// The days of a year (as month x 100 + day) on which a 選日 falls.
std::vector<int> days_of(int year, senjitsu kind) {
  std::vector<int> days;
  for (int m = 1; m <= 12; ++m) {
    month_almanac a = almanac_of_month(year, m);
    for (int d = 1; d <= a.days; ++d) {
      if (is_senjitsu(a.day[d], kind)) days.push_back(m * 100 + d);
    }
  }
  return days;
}

std::vector<int> first_of(std::vector<int> days, std::size_t n) {
  days.resize(std::min(n, days.size()));
  return days;
}

// 1 January 2024 was 甲子 (the day the papers called the luckiest of the year: 天赦日, 一粒万倍日
// and 甲子の日 at once), and the days run through the 60 without a break.
TEST(SexagenaryTest, DaysFromAPublishedAnchorAndACount) {
  long anchor = day_number(2024, 1, 1);
  EXPECT_EQ(sexagenary_of_day(anchor), 0);
  EXPECT_EQ(sexagenary_text(0), "\x8D\x62\x8E\x71");   // 甲子
  EXPECT_EQ(sexagenary_text(54), "\x95\xE8\x8C\xDF");  // 戊午, 1 January 2000
  EXPECT_EQ(sexagenary_of_day(day_number(2000, 1, 1)), 54);
  for (long d = day_number(first_year, 1, 1); d <= day_number(last_year, 12, 31); ++d) {
    ASSERT_EQ(sexagenary_of_day(d), ((d - anchor) % 60 + 60) % 60) << d;
  }
  EXPECT_EQ(branch_text(2), "\x93\xD0");  // 寅
}

TEST(SexagenaryTest, YearsByTheGregorianYear) {
  struct {
    int year;
    const char* pair;
  } cases[] = {
      {1984, "\x8D\x62\x8E\x71"},  // 甲子
      {2024, "\x8D\x62\x92\x43"},  // 甲辰
      {2027, "\x92\x9A\x96\xA2"},  // 丁未
      {1873, "\xE1\xA1\x93\xD1"},  // 癸酉
  };
  for (const auto& c : cases)
    EXPECT_EQ(sexagenary_text(sexagenary_of_year(c.year)), c.pair) << c.year;
}

TEST(EraTest, EachEraFromTheDayItBegan) {
  struct {
    int year, month, day;
    const char *text, *number;
  } cases[] = {
      {1873, 1, 1,
       "\x96\xBE\x8E\xA1"
       "6"
       "\x94\x4E",
       "6"},  // 明治6年
      {1912, 7, 29,
       "\x96\xBE\x8E\xA1"
       "45"
       "\x94\x4E",
       "45"},                                                          // 明治45年
      {1912, 7, 30, "\x91\xE5\x90\xB3\x8C\xB3\x94\x4E", "\x8C\xB3"},   // 大正元年
      {1926, 12, 25, "\x8F\xBA\x98\x61\x8C\xB3\x94\x4E", "\x8C\xB3"},  // 昭和元年
      {1989, 1, 7,
       "\x8F\xBA\x98\x61"
       "64"
       "\x94\x4E",
       "64"},                                                        // 昭和64年
      {1989, 1, 8, "\x95\xBD\x90\xAC\x8C\xB3\x94\x4E", "\x8C\xB3"},  // 平成元年
      {2019, 4, 30,
       "\x95\xBD\x90\xAC"
       "31"
       "\x94\x4E",
       "31"},                                                        // 平成31年
      {2019, 5, 1, "\x97\xDF\x98\x61\x8C\xB3\x94\x4E", "\x8C\xB3"},  // 令和元年
      {2027, 1, 1,
       "\x97\xDF\x98\x61"
       "9"
       "\x94\x4E",
       "9"},  // 令和9年
      {2200, 12, 31,
       "\x97\xDF\x98\x61"
       "182"
       "\x94\x4E",
       "182"},  // 令和182年
  };
  for (const auto& c : cases) {
    era_year e = era_of_day(day_number(c.year, c.month, c.day));
    EXPECT_EQ(era_year_text(e), c.text) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(era_number_text(e), c.number) << c.year << "-" << c.month << "-" << c.day;
  }
  EXPECT_EQ(era_year_text(era_of_day(day_number(1872, 12, 31))), "");
  EXPECT_EQ(era_number_text(era_of_day(day_number(2201, 1, 1))), "");
}

// Published day lists: 天赦日 2022 as the issue of this year's calendars gave them, 一粒万倍日 at
// the start of 2024, 土用の丑の日 2024 (summer: 24 July and 5 August).
TEST(RekichuTest, PublishedDayLists) {
  EXPECT_EQ(days_of(2022, tensha), (std::vector<int>{111, 326, 610, 823, 1022, 1107}));
  EXPECT_EQ(first_of(days_of(2024, ichiryu_manbai), 8),
            (std::vector<int>{101, 113, 116, 125, 128, 207, 212, 219}));
  EXPECT_EQ(days_of(2024, doyo_ushi), (std::vector<int>{126, 419, 501, 724, 805, 1028}));
  EXPECT_EQ(first_of(days_of(2024, kinoe_ne), 3), (std::vector<int>{101, 301, 430}));
}

// The laws over every day of the almanac's years: the 十二直 steps one a day but on the day of a
// 節, where it repeats; 建 falls on the day of the 節月's branch; 不成就日 comes every eighth lunar
// day from its first; the 選日 of a day's 干支 are those of its pair or branch.
TEST(RekichuTest, LawsOverTheRange) {
  int previous_choku = -1, setsu_days = 0;
  for (int y = first_year; y <= last_year; ++y) {
    for (int m = 1; m <= 12; ++m) {
      month_almanac a = almanac_of_month(y, m);
      int setsu = (19 + 2 * (m - 1)) % 24;
      for (int d = 1; d <= a.days; ++d) {
        const almanac_day& day = a.day[d];
        ASSERT_EQ(day.sexagenary, sexagenary_of_day(day_number(y, m, d)));
        if (previous_choku >= 0) {
          int expected = day.term == setsu ? previous_choku : (previous_choku + 1) % 12;
          ASSERT_EQ(day.choku, expected) << y << "-" << m << "-" << d;
        }
        setsu_days += day.term == setsu;
        previous_choku = day.choku;
        int branch = day.sexagenary % 12;
        EXPECT_EQ(is_senjitsu(day, tora), branch == 2);
        EXPECT_EQ(is_senjitsu(day, kinoe_ne), day.sexagenary == 0);
        EXPECT_EQ(is_senjitsu(day, tsuchinoto_mi), day.sexagenary == 5);
        EXPECT_TRUE(!is_senjitsu(day, tsuchinoto_mi) || is_senjitsu(day, mi));
        EXPECT_TRUE(!is_senjitsu(day, doyo_ushi) || branch == 1);
        constexpr int fujoju_first[6] = {3, 2, 1, 4, 5, 6};
        int first = fujoju_first[(day.lunar_month - 1) % 6];
        EXPECT_EQ(is_senjitsu(day, fujoju),
                  (day.lunar_day - first) % 8 == 0 && day.lunar_day >= first)
            << y << "-" << m << "-" << d;
      }
    }
  }
  EXPECT_EQ(setsu_days, 12 * (last_year - first_year + 1));
}

TEST(RekichuTest, TextsJoinedInTheirOrder) {
  // 1 January 2024: 一粒万倍日, 天赦日, 甲子の日, and 建 (a 子 day in the 子 month before 小寒).
  almanac_day d = almanac_of_month(2024, 1).day[1];
  EXPECT_EQ(rekichu_text(d),
            "\x88\xEA\x97\xB1\x96\x9C\x94\x7B\x93\xFA \x93\x56\x8E\xCD\x93\xFA "
            "\x8D\x62\x8E\x71\x82\xCC\x93\xFA \x8C\x9A");
  EXPECT_EQ(choku_text(d), "\x8C\x9A");
  EXPECT_EQ(senjitsu_text(d, tensha), "\x93\x56\x8E\xCD\x93\xFA");
  EXPECT_EQ(senjitsu_text(d, fujoju), "");
  // 26 January 2024: 建 and 土用の丑の日, the 十二直 before it; 満 on the 28th.
  EXPECT_EQ(rekichu_text(almanac_of_month(2024, 1).day[26]),
            "\x8C\x9A \x93\x79\x97\x70\x82\xCC\x89\x4E\x82\xCC\x93\xFA");
  EXPECT_EQ(choku_text(almanac_of_month(2024, 1).day[28]), "\x96\x9E");
  EXPECT_EQ(rekichu_text(almanac_of_month(1872, 12).day[1]), "");
}

}  // namespace
}  // namespace kvcal::almanac
