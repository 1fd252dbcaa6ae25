/*
 * Pins down how a month specification is read, at two levels. The first two tests call read_spec,
 * which changes no state, and check the form it picks, the field boundaries and the first position
 * that leaves the layout. The others call set_ym with a fixed today and check the year, month and
 * pens it leaves in a cal_state. Most texts are deliberately irregular, because a text that leaves
 * its layout is still applied as far as its form allows.
 */
#include "exchange/month_spec.h"

#include <gtest/gtest.h>

#include <vector>

namespace kvcal {
namespace {

// Being December, one month forward must carry into the next year. The day plays no part: set_ym
// takes just the year and month from it.
constexpr local_date december_1995{1995, 12, 20};

std::string pens_of(const cal_state& st) {
  // The explicit length keeps NUL pens in the string, so a pen never set or read past the text's
  // end compares as '\0' instead of cutting the result short.
  return std::string(st.pen_w_day.data(), 8);
}

// Form and layout are judged separately, so a form can be chosen although the text does not fit.
// In "$1995/1221111113" the year 1995 picks the four-digit layout; the month starts at 6, takes
// two digits and leaves the layout at 8.
TEST(ReadSpec, FormAndWhereTheTextLeavesItsLayout) {
  using r = month_spec_reading;
  struct {
    const char* name;
    std::string text;
    r::form_t form;
    // Counted from the dollar sign, which is position 0.
    std::size_t off_layout;
  } cases[] = {
      {"four-digit year", "$1995/12 21111113\n", r::full_year, r::none},
      {"two-digit year", "$95/12 21111113", r::short_year, r::none},
      {"this month", "$t/21111113", r::this_month, r::none},
      {"next month", "$t+1/21111113", r::relative, r::none},
      {"back, two digits", "$T-13/21111113", r::relative, r::none},
      {"unsigned months", "$t1/21111113", r::relative, r::none},
      {"offset zero is this month's layout", "$t+0/21111113", r::this_month, 2},
      {"one-digit month", "$2027/1 21111113", r::full_year, 7},
      {"no space before the pens", "$1995/1221111113", r::full_year, 8},
      {"seven pens", "$1995/12 2111111", r::full_year, 16},
      {"nine pens", "$1995/12 211111133", r::full_year, 17},
      {"a letter among the pens", "$1995/12 2111a113", r::full_year, 13},
      {"no year", "$abc", r::no_year, 1},
      {"relative without a slash", "$t+1 21111113", r::relative, 4},
      {"months that are no number: this month", "$t+x/21111113", r::this_month, 2},
      {"a space before the months", "$t 1/21111113", r::relative, 2},
  };
  for (const auto& c : cases) {
    month_spec_reading got = read_spec(c.text);
    EXPECT_EQ(int{got.form}, int{c.form}) << c.name;
    EXPECT_EQ(got.off_layout, c.off_layout) << c.name;
  }
}

// Each field of the layout as the text writes it: where it starts, its bytes up to the next
// separator the layout has after it, and where it leaves the layout.
TEST(ReadSpec, FieldsAsWritten) {
  using r = month_spec_reading;
  constexpr std::size_t n = r::none;
  struct field {
    char name;
    std::size_t at, size, off;
  };
  // A field runs to a separator, not to its wanted width, so one fault need not shift the fields
  // after it. "$2O27 09 2111" reads as year 2 and takes the two-digit layout, yet its year field
  // keeps all four bytes (1 to 4) and the month still starts at 6.
  struct {
    const char* name;
    std::string text;
    std::vector<field> fields;
  } cases[] = {
      {"dated",
       "$1995/12 21111113\n",
       {{'Y', 1, 4, n}, {'/', 5, 1, n}, {'M', 6, 2, n}, {' ', 8, 1, n}, {'P', 9, 8, n}}},
      {"one-digit month",
       "$2027/1 21111113",
       {{'Y', 1, 4, n}, {'/', 5, 1, n}, {'M', 6, 1, 7}, {' ', 7, 1, n}, {'P', 8, 8, n}}},
      {"a space for the slash, a letter in the year",
       "$2O27 09 2111",
       {{'Y', 1, 4, 2}, {'/', 5, 1, 5}, {'M', 6, 2, n}, {' ', 8, 1, n}, {'P', 9, 4, 13}}},
      {"no space before the pens",
       "$1995/1221111113",
       {{'Y', 1, 4, n}, {'/', 5, 1, n}, {'M', 6, 10, 8}, {' ', 16, 0, 16}, {'P', 16, 0, 16}}},
      {"two-digit year",
       "$95/12 21111113",
       {{'Y', 1, 2, n}, {'/', 3, 1, n}, {'M', 4, 2, n}, {' ', 6, 1, n}, {'P', 7, 8, n}}},
      {"year 00",
       "$00/12 21111113",
       {{'Y', 1, 2, 3}, {'/', 3, 1, n}, {'M', 4, 2, n}, {' ', 6, 1, n}, {'P', 7, 8, n}}},
      {"relative, signed", "$t-13/211111139", {{'N', 2, 3, n}, {'/', 5, 1, n}, {'P', 6, 9, 14}}},
      {"relative, a letter in the months",
       "$t+1x/21111113",
       {{'N', 2, 3, 4}, {'/', 5, 1, n}, {'P', 6, 8, n}}},
      {"relative, no slash", "$t 21111153", {{'N', 2, 9, 2}, {'/', 11, 0, 11}, {'P', 11, 0, 11}}},
      {"this month", "$t/21111113", {{'/', 2, 1, n}, {'P', 3, 8, n}}},
      {"this month, a sign", "$t+0/21111113", {{'/', 2, 1, 2}, {'P', 3, 10, 4}}},
  };
  for (const auto& c : cases) {
    month_spec_reading got = read_spec(c.text);
    // Has to stop the test on a mismatch, since the loop below indexes got.fields by the expected
    // count.
    ASSERT_EQ(got.field_count, c.fields.size()) << c.name;
    for (std::size_t k = 0; k < c.fields.size(); ++k) {
      const r::field& f = got.fields[k];
      const field& want = c.fields[k];
      std::string where = std::string(c.name) + ", field " + want.name;
      EXPECT_EQ(f.name, want.name) << where;
      EXPECT_EQ(f.at, want.at) << where;
      EXPECT_EQ(f.size, want.size) << where;
      EXPECT_EQ(f.off, want.off) << where;
      // Checks that a reason is set exactly when a position is; which reason it is goes unchecked.
      EXPECT_EQ(f.why == r::field::fits, want.off == n) << where;
    }
  }
}

// Positions are fixed by the form: "$100/ 7/ 21111113" works because 7 stands at 6 and the pens at
// 9. Only relative forms bring the month into 1 to 12, so 13 stays, while "$t-13" gives 12 - 13 =
// -1, then 11 of 1994.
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
    // A new state for each case, so that a month of 0 or NUL pens cannot be left over from the
    // case before.
    cal_state st;
    set_ym(st, c.text, december_1995);
    EXPECT_EQ(st.ob_year, c.year) << c.name;
    EXPECT_EQ(st.ob_month, c.month) << c.name;
    EXPECT_EQ(pens_of(st), c.pens) << c.name;
  }
}

// Without a slash there is no pen position, and the digits meant as pens are taken as the number
// of months.
TEST(SetYm, PenDigitsWithoutSlashAreTheOffset) {
  cal_state st;
  set_ym(st, "$t 21111113", december_1995);
  // 21111113 wraps to 8521: month 12 + 8521 = 711 * 12 + 1 of 1995 is January 2706.
  EXPECT_EQ(st.ob_year, 2706);
  EXPECT_EQ(st.ob_month, 1);
  EXPECT_EQ(pens_of(st), std::string(8, '\0')) << "no slash keeps the pens";
}

// With no year, set_ym still overwrites the year but touches neither month nor pens, so a later
// faulty specification leaves a mix of both.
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
    // Must come first: it supplies the month and pens that the second call is expected to keep.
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
  // The sum wraps before it is brought into range. Unwrapped, 32779 = 2731 * 12 + 7 would give
  // month 7 of 4726.
  EXPECT_EQ(st.ob_month, 3);
  EXPECT_EQ(st.ob_year, 1995 - 2730);
}

}  // namespace
}  // namespace kvcal
