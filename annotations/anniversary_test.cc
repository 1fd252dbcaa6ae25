/*
 * Checks the expansion of dollar years through mac_read alone, on months whose event slots are
 * filled by hand. The cases cover odd year texts, texts that outgrow their slot, and the range of
 * days touched.
 */
#include "annotations/anniversary.h"

#include <gtest/gtest.h>

#include "tests/support/month_state.h"

namespace kvcal {
namespace {

TEST(MacRead, ExpandsTheFirstDollar) {
  // In the last case 27 letters and "1994" would make 31 bytes; the slot keeps 30, so the final
  // digit is lost.
  struct {
    const char* name;
    std::string text;
    std::string want;
  } cases[] = {
      {"years since", " Taro $1960 years", " Taro 35 years"},
      {"only the first", "a$1990$1980", "a5$1980"},
      {"future is negative", "$2000 plan", "-5 plan"},
      {"text ends within the year", "x $19", "x 1976"},
      {"line end kept", " x $1960\n", " x 35\n"},
      {"no dollar", "plain\n", "plain\n"},
      {"no digits", "$abcd!", "1995!"},
      {"dollar at the end", "x$", "x1995"},
      {"line end within the year", "x $1\n", "x 1994"},
      {"grown past the slot", std::string(27, 'a') + "$1", std::string(27, 'a') + "199"},
  };
  for (const auto& c : cases) {
    // A fresh month for each case, so no text is left over from the one before.
    cal_state st = month_state(1995, 12);
    st.d_myevent[5] = c.text;
    mac_read(st);
    EXPECT_EQ(st.d_myevent[5], c.want) << c.name;
  }
}

TEST(MacRead, GrownTextKeepsItsLineEnd) {
  // The far year makes the count six bytes wide, one more than the "$9999" it replaces, so a digit
  // must give way to keep the line end.
  cal_state st = month_state(-30000, 12);
  st.d_myevent[1] = std::string(24, 'a') + "$9999\n";  // 30 bytes; -39999 is one more
  mac_read(st);
  EXPECT_EQ(st.d_myevent[1], std::string(24, 'a') + "-3999\n");
}

TEST(MacRead, OnlyDaysOfTheMonth) {
  // November ends on day 30, which leaves slot 31 outside the month.
  cal_state st = month_state(1995, 11);
  st.d_myevent[0] = "$1960";
  st.d_myevent[30] = "$1960";
  st.d_myevent[31] = "$1960";
  mac_read(st);
  EXPECT_EQ(st.d_myevent[0], "$1960") << "discard slot";
  EXPECT_EQ(st.d_myevent[30], "35") << "last day";
  EXPECT_EQ(st.d_myevent[31], "$1960") << "beyond the month";
}

}  // namespace
}  // namespace kvcal
