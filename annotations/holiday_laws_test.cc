/*
 * Runs whole holidays files through read_coment and checks the flagged days and chosen names, so
 * the listing of lines and the holidays derived from them are tested together. The cases set the
 * law before 2007, which acts while lines are read and depends on their order, against the later
 * one, which acts on the finished list. Years are picked for their weekdays: a case works only
 * because a given date is, or is not, a Sunday.
 */
#include "annotations/holiday_laws.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "annotations/annotations_test_util.h"
#include "annotations/data_files.h"
#include "annotations/holidays.h"

namespace kvcal {
namespace {

// The bytes are written out apart from the constants in the code under test, so a change to those
// fails here. Derived names have no line end, while names read from these files end in one.
const std::string furikae = "\x90\x55\x91\xD6\x8B\x78\x93\xFA";
const std::string kokumin = "\x8D\x91\x96\xAF\x82\xCC\x8B\x78\x93\xFA";

// The days 1 to 31 flagged as holidays, the slots past the month's end included.
std::vector<int> holiday_days(const cal_state& st) {
  // Slot 0 is left out: a rule that selects no day may flag it without making a holiday.
  std::vector<int> days;
  for (int d = 1; d <= 31; ++d) {
    if (st.h_f[d] == 1) days.push_back(d);
  }
  return days;
}

// A holidays file of its own year: its name and bytes; none when the name is empty.
struct year_file {
  std::string name, bytes;
};

// kv_holdy.dat and, when given, the year's own file.
cal_state read_both(int year, int month, const std::string& dat, const year_file& own) {
  cal_state st = month_state(year, month, caldata);
  memory_file_system fs;
  fs.add_file("C:\\CALDATA\\kv_holdy.dat", dat);
  if (!own.name.empty()) fs.add_file("C:\\CALDATA\\" + own.name, own.bytes);
  read_coment(st, fs);
  return st;
}

// Under the later law a substitute skips days already listed: in May 2008 Sunday the 4th passes
// the 5th and lands on the 6th. Under the earlier law the 3rd of May 1998 marks the 4th at once,
// and the 4th's own line then replaces the name. Substitutes are placed before citizens' holidays,
// so in May 2009 the 4th, between the 3rd and 5th, is already taken. In May 2020 the 5th stays
// free because its neighbour, the 4th, is a substitute and not a listed day.
TEST(HolidayLaws, SubstitutesAndCitizensHolidays) {
  const std::string golden_week = crlf({"05/03 kenpo", "05/04 midori", "05/05 kodomo"});
  struct {
    const char* name;
    int year, month;
    std::string dat;
    year_file own;
    // The complete set of flagged days, so an extra holiday fails the case too. In a 30-day month
    // it can include 31.
    std::vector<int> want;
    // Just the names worth checking; an empty string means the day was never named.
    std::map<int, std::string> names;
  } cases[] = {
      {"Golden Week 2008: the 4th a Sunday, the substitute after the run",
       2008,
       5,
       golden_week,
       {},
       {3, 4, 5, 6},
       {{4, "midori\n"}, {5, "kodomo\n"}, {6, furikae}}},
      {"Golden Week 2009: the 3rd a Sunday, the substitute on the 6th",
       2009,
       5,
       golden_week,
       {},
       {3, 4, 5, 6},
       {{3, "kenpo\n"}, {4, "midori\n"}, {6, furikae}}},
      {"Golden Week 1998, earlier law: the next day, the later line's name",
       1998,
       5,
       golden_week,
       {},
       {3, 4, 5},
       {{4, "midori\n"}}},
      {"earlier law up to 2006: the next day only, in file order",
       2006,
       1,
       crlf({"</01> a", "</02> b"}),
       {},
       {1, 2},
       {{2, " b\n"}}},
      {"later law from 2007, same weekdays: on past the listed day",
       2007,
       4,
       crlf({"</01> a", "</02> b"}),
       {},
       {1, 2, 3},
       {{2, " b\n"}, {3, furikae}}},
      {"Sunday holiday on the last day: no substitute", 2017, 12, crlf({"12/31 x"}), {}, {31}, {}},
      {"Sunday holiday the day before the last: the substitute on the last day",
       2007,
       12,
       crlf({"12/30 x"}),
       {},
       {30, 31},
       {{30, "x\n"}, {31, furikae}}},
      {"Sunday holiday with the rest of the month holidays",
       2012,
       12,
       crlf({"12/30 a", "12/31 b"}),
       {},
       {30, 31},
       {{31, "b\n"}}},
      {"Sunday 30th of a 30-day month, later law: nothing after it",
       2007,
       9,
       crlf({"09/30 x"}),
       {},
       {30},
       {}},
      {"Sunday 30th of a 30-day month, earlier law: the hidden 31st",
       2001,
       9,
       crlf({"09/30 x"}),
       {},
       {30, 31},
       {}},
      {"September 2009: Monday rule line and the year's equinox",
       2009,
       9,
       crlf({"<MOx9--2-keiro"}),
       {"kv_holdy.109", crlf({"09/23 shubun"})},
       {21, 22, 23},
       {{21, "keiro\n"}, {22, kokumin}, {23, "shubun\n"}}},
      {"September 2015 likewise",
       2015,
       9,
       crlf({"<MOx9--2-keiro"}),
       {"kv_holdy.115", crlf({"09/23 shubun"})},
       {21, 22, 23},
       {{22, kokumin}}},
      {"no citizens' holiday before 2007", 2000, 5, crlf({"05/03 a", "05/05 b"}), {}, {3, 5}, {}},
      {"the substitute comes first on a day between two holidays",
       2009,
       5,
       crlf({"05/03 a", "05/05 b"}),
       {},
       {3, 4, 5},
       {{4, furikae}}},
      {"a substitute day does not make the next one a citizens' holiday",
       2020,
       5,
       crlf({"05/03 a", "05/06 b"}),
       {},
       {3, 4, 6},
       {{4, furikae}}},
      {"a Sunday between two holidays is a citizens' holiday, with no substitute",
       2009,
       5,
       crlf({"05/02 a", "05/04 b"}),
       {},
       {2, 3, 4},
       {{3, kokumin}}},
      {"two days between: neither", 2009, 5, crlf({"05/01 a", "05/04 b"}), {}, {1, 4}, {}},
      {"the last day is never between: the 31st slot of a 30-day month",
       2009,
       9,
       crlf({"09/29 a", "09/31 b"}),
       {},
       {29, 31},
       {{30, ""}}},
      {"a rule line selecting no day, earlier law: nothing on the 1st",
       1995,
       12,
       crlf({"<MOx>--4-x"}),
       {},
       {},
       {{1, ""}}},
      {"a rule line selecting no day, later law", 2023, 12, crlf({"</00> x"}), {}, {}, {{1, ""}}},
  };
  for (const auto& c : cases) {
    cal_state st = read_both(c.year, c.month, c.dat, c.own);
    EXPECT_EQ(holiday_days(st), c.want) << c.name;
    for (const auto& [day, name] : c.names)
      EXPECT_EQ(st.d_hlday[day], name) << c.name << ", " << day;
  }
}

}  // namespace
}  // namespace kvcal
