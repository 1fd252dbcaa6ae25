#include "annotations/neighbour_months.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "annotations/annotations_test_util.h"
#include "annotations/data_reading.h"
#include "annotations/holidays.h"
#include "calendar/month_grid.h"
#include "tests/support/counting_files.h"

namespace kvcal {
namespace {

std::vector<int> holidays_of(const neighbour_month& n) {
  std::vector<int> days;
  for (int d = 1; d <= 31; ++d) {
    if (n.holiday(d)) days.push_back(d);
  }
  return days;
}

TEST(MonthBeside, CarriesIntoTheYearsAround) {
  struct {
    const char* name;
    int year, month, step;
    int want_year, want_month;
  } cases[] = {
      {"the month before", 2026, 5, -1, 2026, 4},
      {"January's month before is December of the year before", 2028, 1, -1, 2027, 12},
      {"December's month after is January of the next year", 2027, 12, 1, 2028, 1},
      {"month 13 lies as January: before it December", 1995, 13, -1, 1995, 12},
      {"month 0 lies as December before: after it January", 1995, 0, 1, 1995, 1},
      {"month -1 is November before: after it December", 1995, -1, 1, 1994, 12},
      {"the highest year wraps as its field does", 32767, 12, 1, -32768, 1},
  };
  for (const auto& c : cases) {
    year_and_month ym = month_beside(c.year, c.month, c.step);
    EXPECT_EQ(ym.year, c.want_year) << c.name;
    EXPECT_EQ(ym.month, c.want_month) << c.name;
  }
}

// Each month beside read alone, as the run reads a target month: its own state, its holidays
// files read for it by the run's steps (read_coment), kept as the placeholders show it.
void read_each_alone(cal_state& st, file_system& fs) {
  for (which_neighbour k : {previous_month, next_month}) {
    cal_state beside = neighbour_state(st, k);
    read_coment(beside, fs);
    keep_neighbour(st, k, beside);
  }
}

// The neighbours' holidays come from the same files and laws as the target month's: the year
// file of the neighbour's own year, the rule lines, the substitute holidays of its year's law.

// Each month read alone, and the same as the run reads them (read_data_files): with the target
// month's files, each file opened once.
TEST(MonthsBeside, HolidaysOfTheMonthsAroundAYearsTurn) {
  counting_files fs;
  fs.add_file(caldata + "kv_holdy.dat",
              crlf({"01/01 new year", "<MOx1--1-coming of age", "12/23 old emperor"}));
  fs.add_file(caldata + "kv_holdy.127", crlf({"11/03 culture", "11/23 labour"}));
  fs.add_file(caldata + "kv_holdy.128", crlf({"01/02 only in 2028"}));
  fs.add_file(caldata + "kv_holdy.118", crlf({"12/23 emperor 2018"}));
  struct {
    const char* name;
    int year, month;
    std::vector<int> before, after;
  } cases[] = {
      // 1 January 2028 is a Saturday, the second Monday the 10th; 2 January, a Sunday, comes
      // from kv_holdy.128 alone and makes the 3rd a substitute holiday by the law of 2028.
      {"December 2027", 2027, 12, {3, 23}, {1, 2, 3, 10}},
      // 2017 has no file of its own; 23 December 2018 is a Sunday: a substitute on the 24th.
      {"January 2019", 2019, 1, {23, 24}, {}},
      {"November 2018 reads no year file of 2027", 2018, 11, {}, {23, 24}},
  };
  for (const auto& c : cases) {
    cal_state st = month_state(c.year, c.month, caldata);
    read_each_alone(st, fs);
    EXPECT_EQ(holidays_of(st.nb_month[previous_month]), c.before) << c.name;
    EXPECT_EQ(holidays_of(st.nb_month[next_month]), c.after) << c.name;
    cal_state run = month_state(c.year, c.month, caldata);
    fs.opens.clear();
    read_data_files(run, fs);
    EXPECT_EQ(holidays_of(run.nb_month[previous_month]), c.before) << c.name << ", in the run";
    EXPECT_EQ(holidays_of(run.nb_month[next_month]), c.after) << c.name << ", in the run";
    for (const auto& [path, n] : fs.opens) EXPECT_EQ(n, 1) << c.name << ": " << path;
  }
}

TEST(MonthsBeside, TheMonthsAndHowTheyLie) {
  memory_file_system fs;
  cal_state st = month_state(2027, 12);
  read_data_files(st, fs);
  const neighbour_month& before = st.nb_month[previous_month];
  const neighbour_month& after = st.nb_month[next_month];
  EXPECT_EQ(before.year, 2027);
  EXPECT_EQ(before.month, 11);
  EXPECT_EQ(before.end_day, 30);
  EXPECT_EQ(before.grid[0][1], 1);  // 1 November 2027, a Monday
  EXPECT_EQ(after.year, 2028);
  EXPECT_EQ(after.month, 1);
  EXPECT_EQ(after.end_day, 31);
  EXPECT_EQ(after.grid[0][6], 1);  // 1 January 2028, a Saturday
  EXPECT_EQ(after.grid[5][1], 31);
  cal_state feb = month_state(2024, 3);
  read_data_files(feb, fs);
  EXPECT_EQ(feb.nb_month[previous_month].end_day, 29) << "February of a leap year";
}

}  // namespace
}  // namespace kvcal
