/*
 * Feeds small event files to read_myevent through an in-memory file system and checks which days
 * of a chosen month end up holding the text. December 1995 serves most cases: its 1st is a Friday
 * and its 31st a Sunday, so the grid has six rows and moved days run into both ends of the month.
 * Expected texts include the line end, so a match also shows where the text started. The month
 * qualifiers are checked by calling rule_applies directly.
 */
#include "annotations/event_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "annotations/annotations_test_util.h"
#include "annotations/my_events.h"

namespace kvcal {
namespace {

// The visible days (1 to 31) whose event slot holds text after reading the file.
std::vector<int> days_with(const cal_state& st, const std::string& text) {
  // The whole text must match, line end included, so a day that a later line overwrote is not
  // counted. Slot 0 is left out because rules also write there for no day.
  std::vector<int> days;
  for (int d = 1; d <= 31; ++d) {
    if (st.d_myevent[d] == text) days.push_back(d);
  }
  return days;
}

cal_state read_events(int year, int month, const std::string& file) {
  cal_state st = month_state(year, month, caldata);
  memory_file_system fs;
  fs.add_file("C:\\CALDATA\\kv_myhdy.dat", file);
  read_myevent(st, fs);
  return st;
}

using days = std::vector<int>;

// Worked from Friday the 1st: operator = takes Sunday the 3rd back to the 1st, * takes Saturday
// the 2nd on to Monday the 4th, and + would take Sunday the 31st to 32, which has no slot. The
// last-day rule counts back from the day after the end: digit 2 gives 32 - 2 = 30, digit 0 gives
// 32 and so no day. Its position 5 is a space, so the digit stays in the stored text.
TEST(SetLy, RulesInDecember1995) {
  struct {
    const char* name;
    std::string line;
    std::string text;  // as stored
    days want;
  } cases[] = {
      {"every Sunday", "<SUN> x", " x", {3, 10, 17, 24, 31}},
      {"every Saturday", "<SAT> x", " x", {2, 9, 16, 23, 30}},
      {"every Friday", "<FRI> x", " x", {1, 8, 15, 22, 29}},
      {"every Monday", "<MON> x", " x", {4, 11, 18, 25}},
      {"every Tuesday", "<TUE> x", " x", {5, 12, 19, 26}},
      {"every Wednesday", "<WED> x", " x", {6, 13, 20, 27}},
      {"every Thursday", "<THU> x", " x", {7, 14, 21, 28}},
      {"lower case", "<sun> x", " x", {3, 10, 17, 24, 31}},
      {"December only", "<SUNc x", " x", {3, 10, 17, 24, 31}},
      {"odd months only", "<SUN# x", " x", {}},
      {"even months only", "<SUN\\ x", " x", {3, 10, 17, 24, 31}},
      {"month 9 only", "<SUN9 x", " x", {}},
      {"October only", "<SUNa x", " x", {}},
      {"other qualifier", "<SUN? x", " x", {3, 10, 17, 24, 31}},
      {"day 15", "</15> x", " x", {15}},
      {"Sunday back", "<-03> x", " x", {2}},
      {"Sunday on", "<+03> x", " x", {4}},
      {"Sunday to Friday", "<=03> x", " x", {1}},
      {"Saturday to Friday", "<=02> x", " x", {1}},
      {"Saturday to Monday", "<*02> x", " x", {4}},
      {"Sunday to Monday", "<*03> x", " x", {4}},
      {"weekday stays", "<*05> x", " x", {5}},
      {"unknown operator", "<%05> x", " x", {}},
      {"day 0", "<+00> x", " x", {}},
      {"day 0 forward", "<*00> x", " x", {}},
      {"day 32", "<-32> x", " x", {}},
      {"Sunday 31 on is past the slots", "<+31> x", " x", {}},
      {"first Monday", "<MOx>--0-x", "x", {4}},
      {"second Monday", "<MOx>--1-x", "x", {11}},
      {"first Saturday", "<SAx>--0-x", "x", {2}},
      {"fifth Sunday", "<SUx>--4-x", "x", {31}},
      {"no fifth Monday", "<MOx>--4-x", "x", {}},
      {"no digit is the first", "<FRx>----x", "x", {1}},
      {"second row", "<WKx>--0-x", "x", {3, 4, 5, 6, 7, 8, 9}},
      {"sixth row", "<WKx>--4-x", "x", {31}},
      {"no seventh row", "<WKx>--5-x", "x", {}},
      {"last day", "<Lxx>  1 x", "  1 x", {31}},
      {"day before last", "<Lxx>  2 x", "  2 x", {30}},
      {"last days 0", "<Lxx>  0 x", "  0 x", {}},
      {"SU then other letter ignored", "<SXN> x", " x", {}},
      {"T then other letter ignored", "<TXE> x", " x", {}},
      {"W then other letter ignored", "<WXD> x", " x", {}},
      {"first solar term: 大雪", "<SEx>--0-x", "x", {7}},
      {"second solar term: 冬至", "<SEx>--1-x", "x", {22}},
      {"no third solar term", "<SEx>--2-x", "x", {}},
      {"solar term in December only", "<SExc--1-x", "x", {22}},
      {"solar term in March only", "<SEx3--1-x", "x", {}},
      {"dated line", "12/24 party", " party", {24}},
      {"dated line from 9", "12/24#000party", "party", {24}},
      {"hash line ignored", "# 12/24 x", " x", {}},
  };
  for (const auto& c : cases) {
    cal_state st = read_events(1995, 12, c.line + "\r\n");
    EXPECT_EQ(days_with(st, c.text + "\n"), c.want) << c.name;
  }
}

// The equinoxes as rule lines: the second solar term of March and of September, computed for any
// year of the almanac (1873 to 2200), none outside it.
TEST(SetLy, EquinoxesOfAnyYear) {
  struct {
    int year, month;
    days want;
  } cases[] = {
      {2025, 3, {20}}, {2025, 9, {23}}, {2060, 3, {20}}, {2060, 9, {22}},
      {1873, 3, {20}}, {2200, 9, {23}}, {1872, 3, {}},   {2201, 9, {}},
  };
  for (const auto& c : cases) {
    // Both rules are in the file, and the qualifier at position 4 must pick one. If the September
    // rule also applied in March, it would select the same day and, coming later, replace "spring"
    // there.
    cal_state st = read_events(c.year, c.month, "<SEx3--1-spring\r\n<SEx9--1-autumn\r\n");
    EXPECT_EQ(days_with(st, c.month == 3 ? "spring\n" : "autumn\n"), c.want)
        << c.year << "-" << c.month;
  }
}

// Where position 5 holds the line end or nothing, the text starts at 9, past the end, and an empty
// text is stored rather than the line being skipped. The last case ends before position 4 and
// still applies in December.
TEST(SetLy, ShortLinesAndTheDiscardSlot) {
  struct {
    const char* name;
    std::string file;
    days empty_text_days;
  } cases[] = {
      {"dated line without text", "12/24\r\n", {24}},
      {"every Sunday without text", "<SUN>\r\n", {3, 10, 17, 24, 31}},
      {"text start past the end", "<SUx>--1\r\n", {10}},
      {"qualifier and text past the end", "</5", {5}},
  };
  for (const auto& c : cases) {
    cal_state probe = month_state(1995, 12, caldata);
    for (std::string& s : probe.d_myevent) s.assign(1, '-');  // so an empty text shows
    memory_file_system fs;
    fs.add_file("C:\\CALDATA\\kv_myhdy.dat", c.file);
    read_myevent(probe, fs);
    EXPECT_EQ(days_with(probe, ""), c.empty_text_days) << c.name;
  }
}

// November has 30 days, so the last-day rule with digit 0 gives 31 - 0 = 31, which still has a
// slot, and its text replaces the one the first line left there.
TEST(SetLy, ThirtyDayMonthKeepsDayBeyondInPlace) {
  cal_state st = read_events(1995, 11, "<=31> x\r\n<Lxx>  0 y\r\n");
  EXPECT_EQ(st.d_myevent[31], "  0 y\n") << "the day after the last; never shown";
  cal_state only = read_events(1995, 11, "<=31> x\r\n");
  EXPECT_EQ(only.d_myevent[31], " x\n") << "a day beyond the month is not moved";
}

TEST(ReadMyevent, LaterLinesOverwrite) {
  cal_state st = read_events(1995, 12, crlf({"<SUN> sunday", "12/24 party", "<=24> moved"}));
  EXPECT_EQ(st.d_myevent[24], " party\n");
  EXPECT_EQ(st.d_myevent[22], " moved\n") << "the 24th is a Sunday: back to Friday";
  EXPECT_EQ(st.d_myevent[17], " sunday\n");
  EXPECT_EQ(st.d_myevent[0], " sunday\n") << "empty grid cells went to the discard slot";
}

// Position 5 is a space, so the text starts with it: 1 space, 28 letters and the line end make 30
// bytes, and the cut keeps the line end.
TEST(ReadMyevent, LongTextShortened) {
  std::string text(40, 'e');
  cal_state st = read_events(1995, 12, "12/01 " + text + "\r\n");
  EXPECT_EQ(st.d_myevent[1], " " + std::string(28, 'e') + "\n");
}

// Each month qualifier against every month: the months it names, written out here.
TEST(RuleApplies, EachQualifierInEveryMonth) {
  struct {
    char q;
    std::vector<int> months;  // empty: every month
  } cases[] = {
      {'>', {}},
      {' ', {}},
      {'x', {}},
      {'0', {}},
      {'#', {1, 3, 5, 7, 9, 11}},
      {'\\', {2, 4, 6, 8, 10, 12}},
      {'1', {1}},
      {'2', {2}},
      {'3', {3}},
      {'4', {4}},
      {'5', {5}},
      {'6', {6}},
      {'7', {7}},
      {'8', {8}},
      {'9', {9}},
      {'a', {10}},
      {'A', {10}},
      {'b', {11}},
      {'B', {11}},
      {'c', {12}},
      {'C', {12}},
  };
  for (const auto& c : cases) {
    for (int m = 1; m <= 12; ++m) {
      bool named = c.months.empty();
      for (int n : c.months) named = named || n == m;
      std::string line = std::string("<SUN") + c.q + " x";
      // Equality is checked both ways, so a qualifier fails if it lets in a month it does not name
      // as well as if it misses one. Note that '0' names every month.
      EXPECT_EQ(rule_applies(month_state(1995, m), line), named)
          << "qualifier '" << c.q << "' in month " << m;
    }
  }
}

}  // namespace
}  // namespace kvcal
