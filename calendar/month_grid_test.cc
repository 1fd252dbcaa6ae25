/*
 * Checks month tables first against known calendars, then against each other. A table of literals
 * pins the first weekday, the length and three grid rows of single months. The sweep over many
 * years needs no expected values: grid, weekdays and length must agree, and each month must lead
 * into the next. Last, the weekday arithmetic is called without a state, at the limits of the
 * 16-bit year.
 */
#include "calendar/month_grid.h"

#include <gtest/gtest.h>

#include "tests/support/month_state.h"

namespace kvcal {
namespace {

using row = std::array<std::int16_t, 7>;

TEST(SetCal, MonthsAndTheirGrids) {
  struct {
    const char* name;
    int year, month;
    int first;  // weekday of the 1st
    int days;
    // Row 0 shows the offset of the 1st, rows 4 and 5 how the month runs out, 0 being a cell
    // without a day. Starting on Saturday, 31 days take 6 + 31 = 37 cells, two more than five rows
    // hold, so 30 and 31 land in row 5.
    row row0, row4, row5;
  } cases[] = {
      // clang-format off
      {"December 1995", 1995, 12, 5, 31, {0, 0, 0, 0, 0, 1, 2}, {24, 25, 26, 27, 28, 29, 30},
       {31, 0, 0, 0, 0, 0, 0}},
      {"September 1996 starts on Sunday", 1996, 9, 0, 30, {1, 2, 3, 4, 5, 6, 7},
       {29, 30, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
      {"February 1998 fills four rows", 1998, 2, 0, 28, {1, 2, 3, 4, 5, 6, 7},
       {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
      {"February 1996 leap", 1996, 2, 4, 29, {0, 0, 0, 0, 1, 2, 3}, {25, 26, 27, 28, 29, 0, 0},
       {0, 0, 0, 0, 0, 0, 0}},
      {"February 1997", 1997, 2, 6, 28, {0, 0, 0, 0, 0, 0, 1}, {23, 24, 25, 26, 27, 28, 0},
       {0, 0, 0, 0, 0, 0, 0}},
      {"February 2000 leap", 2000, 2, 2, 29, {0, 0, 1, 2, 3, 4, 5}, {27, 28, 29, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, 0}},
      {"February 1900 not leap", 1900, 2, 4, 28, {0, 0, 0, 0, 1, 2, 3}, {25, 26, 27, 28, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, 0}},
      {"31 days from a Saturday use six rows", 2000, 7, 6, 31, {0, 0, 0, 0, 0, 0, 1},
       {23, 24, 25, 26, 27, 28, 29}, {30, 31, 0, 0, 0, 0, 0}},
      {"month 13 is January of the next year", 1995, 13, 1, 31, {0, 1, 2, 3, 4, 5, 6},
       {28, 29, 30, 31, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
      {"month 0 is December before", 1995, 0, 4, 31, {0, 0, 0, 0, 1, 2, 3},
       {25, 26, 27, 28, 29, 30, 31}, {0, 0, 0, 0, 0, 0, 0}},
      {"month -1 is November before, 31 days", 1995, -1, 2, 31, {0, 0, 1, 2, 3, 4, 5},
       {27, 28, 29, 30, 31, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
      {"month 25 is two years on", 1995, 25, 3, 31, {0, 0, 0, 1, 2, 3, 4},
       {26, 27, 28, 29, 30, 31, 0}, {0, 0, 0, 0, 0, 0, 0}},
      {"year 1 proleptic", 1, 1, 1, 31, {0, 1, 2, 3, 4, 5, 6}, {28, 29, 30, 31, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, 0}},
      {"2100 after the platform epoch", 2100, 3, 1, 31, {0, 1, 2, 3, 4, 5, 6},
       {28, 29, 30, 31, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
      // clang-format on
  };
  for (const auto& c : cases) {
    cal_state st = month_state(c.year, c.month);
    EXPECT_EQ(st.w_day[1], c.first) << c.name;
    EXPECT_EQ(st.end_day, c.days) << c.name;
    EXPECT_EQ(st.w_w[0], c.row0) << c.name;
    EXPECT_EQ(st.w_w[4], c.row4) << c.name;
    EXPECT_EQ(st.w_w[5], c.row5) << c.name;
  }
}

TEST(SetCal, InvariantsHoldForEveryMonthOfManyYears) {
  // A step of 7 shares no factor with 400, so the 415 years visited reach every position in the
  // 400-year leap cycle.
  for (int y = -400; y <= 2500; y += 7) {
    for (int m = 1; m <= 12; ++m) {
      cal_state st = month_state(y, m);
      int cells = 0;
      for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
          int d = st.w_w[r][c];
          if (d == 0) continue;
          ++cells;
          ASSERT_EQ(st.w_day[d], c) << y << "-" << m << " day " << d;
        }
      }
      ASSERT_EQ(cells, st.end_day) << y << "-" << m;
      for (int d = st.end_day + 1; d <= 31; ++d) ASSERT_EQ(st.w_day[d], no_day) << y << "-" << m;
      // The 1st of the next month follows the last day of this one.
      int next = (st.w_day[st.end_day] + 1) % 7;
      // For December 1995 the 31st is a Sunday (0), so next is 1; month 13 must then be carried to
      // January 1996, a Monday.
      ASSERT_EQ(first_weekday(y, m + 1), next) << y << "-" << m;
    }
  }
}

// 400 Gregorian years are 146097 days, exactly 20871 weeks, so far years can be checked against
// near ones: -32768 + 86 * 400 = 1632. Month 32760 adds (32760 - 1) / 12 = 2729 years to 32767,
// and the result, 35496, no longer fits 16 bits.
TEST(SetCal, NegativeAndExtremeYears) {
  struct {
    const char* name;
    int year, month;
    int first;  // weekday of the 1st
  } cases[] = {
      {"1 January of year 0 (1 BC) was a Saturday", 0, 1, 6},
      {"the lowest year: as in 1632, 86 cycles of 400 years on", -32768, 1, 4},
      {"400 years on, the same weekday", -32768 + 400, 1, 4},
      {"month 2730 * 12 of the highest year: December 35496, as in 9096", 32767, 2730 * 12, 2},
      {"3200 years before it, the same weekday", 32767 + 2730 - 1 - 400 * 8, 12, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(first_weekday(c.year, c.month), c.first) << c.name;
}

}  // namespace
}  // namespace kvcal
