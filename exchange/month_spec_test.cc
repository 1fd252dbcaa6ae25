#include "exchange/month_spec.h"

#include <gtest/gtest.h>

namespace kvcal {
namespace {

constexpr local_date december_1995{1995, 12, 20};

std::string pens_of(const cal_state& st) {
  return std::string(st.pen_w_day.data(), 8);
}

TEST(SetYm, Forms) {
  struct {
    const char* name;
    std::string text;
    int year, month;
    std::string pens;
  } cases[] = {
      {"four-digit year", "$1995/12 21111113", 1995, 12, "21111113"},
      {"two-digit year", "$95/12 21111113", 1995, 12, "21111113"},
      {"two-digit year 01", "$01/12 21111113", 1901, 12, "21111113"},
      {"year 100 is four-digit", "$100/ 7/ 21111113", 100, 7, "21111113"},
      {"wraps to a negative year, nothing else", "$40000/12 21111113", 40000 - 65536, 0,
       std::string(8, '\0')},
      {"next month", "$t+1/21111113", 1996, 1, "21111113"},
      {"thirteen back", "$t-13/21111113", 1994, 11, "21111113"},
      {"this month", "$t/21111113", 1995, 12, "21111113"},
      {"upper T", "$T/21111113", 1995, 12, "21111113"},
      {"unsigned offset", "$t1/21111113", 1996, 1, "21111113"},
      {"offset zero reads pens from 3", "$t+0/21111113", 1995, 12, "0/211111"},
      {"month 0 when it stops early", "$1995", 1995, 0, std::string(8, '\0')},
      {"seven pens: holiday pen is the line end", "$1995/12 2111111\n", 1995, 12, "2111111\n"},
      {"pens from the line end on", "$1995/12\n", 1995, 12, std::string(8, '\0')},
      {"month 13 unchanged", "$1995/13 21111113", 1995, 13, "21111113"},
      {"5.00 is 1905, month 0", "$5.00", 1905, 0, std::string(8, '\0')},
  };
  for (const auto& c : cases) {
    cal_state st;
    set_ym(st, c.text, december_1995);
    EXPECT_EQ(st.ob_year, c.year) << c.name;
    EXPECT_EQ(st.ob_month, c.month) << c.name;
    EXPECT_EQ(pens_of(st), c.pens) << c.name;
  }
}

TEST(SetYm, PenDigitsWithoutSlashAreTheOffset) {
  cal_state st;
  set_ym(st, "$t 21111113", december_1995);
  // 21111113 wraps to 8521: month 12 + 8521 = 711 * 12 + 1 of 1995 is January 2706.
  EXPECT_EQ(st.ob_year, 2706);
  EXPECT_EQ(st.ob_month, 1);
  EXPECT_EQ(pens_of(st), std::string(8, '\0')) << "no slash keeps the pens";
}

TEST(SetYm, NoYearKeepsEarlierMonthAndPens) {
  struct {
    const char* name;
    std::string text;
    int year;
  } errors[] = {
      {"letters", "$abc", 0},
      {"two-digit zero is no year 2000", "$00/12 21111113", 0},
      {"negative year", "$-5/12 31111113", -5},
      {"sign without t", "$-t/1", 0},
  };
  for (const auto& c : errors) {
    cal_state st;
    set_ym(st, "$1995/12 21111113", december_1995);
    set_ym(st, c.text, december_1995);
    EXPECT_EQ(st.ob_year, c.year) << c.name;
    EXPECT_EQ(st.ob_month, 12) << c.name;
    EXPECT_EQ(pens_of(st), "21111113") << c.name;
  }
}

TEST(SetYm, OffsetsWrapTheMonthField) {
  cal_state st;
  // 12 + 32767 wraps to -32757: month -32757 of 1995 is month 3 of 2730 years before.
  set_ym(st, "$t32767/1", december_1995);
  EXPECT_EQ(st.ob_month, 3);
  EXPECT_EQ(st.ob_year, 1995 - 2730);
}

}  // namespace
}  // namespace kvcal
