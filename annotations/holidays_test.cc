/*
 * Checks the reading of holidays from single dated lines up to the two files of a year. The
 * read_day cases look at the day and the reason a line is ignored; the others put files in an
 * in-memory file system, run read_coment and inspect the flags and names of the month. Many
 * expectations depend on weekdays, since a listed Sunday also flags a following day. Names read
 * from a file keep their line end, which tells them apart from substitutes.
 */
#include "annotations/holidays.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "annotations/annotations_test_util.h"
#include "annotations/data_files.h"
#include "annotations/dated_line.h"

namespace kvcal {
namespace {

const std::string furikae = "\x90\x55\x91\xD6\x8B\x78\x93\xFA";
const std::string christmas = "\x83\x4E\x83\x8A\x83\x58\x83\x7D\x83\x58";  // クリスマス

// The month is checked before the day: 01 is a real month but not the target, while 13 and 00 are
// no month at all. The day comes from positions 3-4 alone, with a space allowed in either, so
// "12/123" gives 12. An ignored line gives day 0.
TEST(ReadDay, DatedLines) {
  cal_state st = month_state(1995, 12);
  using why = line_ignored;
  struct {
    const char* name;
    std::string line;
    int want;
    line_ignored reason;
  } cases[] = {
      {"slash and space", "12/23 x\n", 23, why::no},
      {"day with a space before", "12/ 5 x", 5, why::no},
      {"day with a space after", "12/5  x", 5, why::no},
      {"day 31 always accepted", "12/31", 31, why::no},
      {"other month", "11/23 x", 0, why::other_month},
      {"month 1 is a month", "01/23 x", 0, why::other_month},
      {"month 13 is none", "13/23 x", 0, why::no_month},
      {"month 0 is none", "00/23 x", 0, why::no_month},
      {"day 0", "12/00 x", 0, why::no_day},
      {"day 32", "12/32 x", 0, why::no_day},
      {"only positions 3-4 read", "12/123 x", 12, why::no},
      {"short line", "12/", 0, why::no_day},
      {"comment", "# 12/24 x", 0, why::no_month},
      {"no separator read as the month", "1224 x", 0, why::no_month},
  };
  for (const auto& c : cases) {
    // A fresh reading for each case, so a reason left by an earlier line cannot pass for this
    // one's.
    line_reading r;
    EXPECT_EQ(read_day(st, c.line, &r), c.want) << c.name;
    EXPECT_EQ(r.ignored, c.reason) << c.name;
  }
  EXPECT_EQ(read_day(month_state(1995, 1), "01/07"), 7) << "leading zero month";
  EXPECT_EQ(read_day(month_state(1995, 1), " 1/07"), 7) << "leading space month";
}

cal_state read_holidays(int year, int month, const std::string& file,
                        const char* name = "C:\\CALDATA\\kv_holdy.dat") {
  cal_state st = month_state(year, month, caldata);
  memory_file_system fs;
  fs.add_file(name, file);
  read_coment(st, fs);
  return st;
}

TEST(ReadComent, SundayHolidaysAddASubstitute) {
  cal_state st =
      read_holidays(1995, 12,
                    crlf({"12/23 \x93\x56\x8D\x63\x92\x61\x90\xB6\x93\xFA", "12/24 " + christmas,
                          "12/31 eve", "# 12/01 x", "11/03 culture"}));
  EXPECT_EQ(st.h_f[23], 1);
  EXPECT_EQ(st.d_hlday[23], "\x93\x56\x8D\x63\x92\x61\x90\xB6\x93\xFA\n") << "Saturday";
  EXPECT_EQ(st.h_f[24], 1);
  EXPECT_EQ(st.d_hlday[24], christmas + "\n");
  EXPECT_EQ(st.h_f[25], 1) << "after a Sunday holiday";
  EXPECT_EQ(st.d_hlday[25], furikae) << "no line end";
  EXPECT_EQ(st.h_f[22], 0) << "none before";
  EXPECT_EQ(st.h_f[31], 1) << "Sunday the 31st";
  EXPECT_EQ(st.h_f[1], 0) << "# line ignored";
  EXPECT_EQ(st.h_f[3], 0) << "other month";
  int holidays = 0;
  // Counting from slot 0 also shows that the two ignored lines, the # line and the November one,
  // did not flag the discard slot.
  for (int d = 0; d < day_slots; ++d) holidays += st.h_f[d];
  EXPECT_EQ(holidays, 4) << "23, 24, 25, 31: no substitute after the 31st";
}

TEST(ReadComent, LaterLinesOverwrite) {
  // May 1998: the 3rd is a Sunday.
  cal_state later = read_holidays(1998, 5, crlf({"05/03 kenpo", "05/04 kokumin"}));
  EXPECT_EQ(later.d_hlday[4], "kokumin\n") << "own name when it comes later";
  // With the 4th listed first, the Sunday line replaces its name but the day stays a holiday, so
  // file order changes the name and not the flag.
  cal_state earlier = read_holidays(1998, 5, crlf({"05/04 kokumin", "05/03 kenpo"}));
  EXPECT_EQ(earlier.d_hlday[4], furikae) << "substitute when it comes earlier";
  EXPECT_EQ(earlier.h_f[4], 1);
}

// A stored name takes at most 20 bytes: 30 letters become 19 and the line end. A last line without
// a line end is stored without one, and a line that ends before position 6 still makes the day a
// holiday, with an empty name. The 12th is a Tuesday, so no substitute interferes.
TEST(ReadComent, FilesAndLines) {
  struct {
    const char* name;
    const char* path;
    std::string file;
    int holiday;
    std::string name12;
  } cases[] = {
      {"upper-case name", "C:\\CALDATA\\KV_HOLDY.DAT", "12/12 x\r\n", 1, "x\n"},
      {"last line without line end", "C:\\CALDATA\\kv_holdy.dat", "12/12 x", 1, "x"},
      {"short line gives an empty name", "C:\\CALDATA\\kv_holdy.dat", "12/12\r\n", 1, ""},
      {"long name shortened", "C:\\CALDATA\\kv_holdy.dat", "12/12 " + std::string(30, 'n') + "\r\n",
       1, std::string(19, 'n') + "\n"},
      {"empty file", "C:\\CALDATA\\kv_holdy.dat", "", 0, ""},
      {"elsewhere", "C:\\OTHER\\kv_holdy.dat", "12/12 x\r\n", 0, ""},
  };
  for (const auto& c : cases) {
    cal_state st = read_holidays(1995, 12, c.file, c.path);
    EXPECT_EQ(st.h_f[12], c.holiday) << c.name;
    EXPECT_EQ(st.d_hlday[12], c.name12) << c.name;
  }
}

TEST(ReadComent, LongJapaneseNameIsCutBetweenCharacters) {
  // 11 double-byte characters (22 bytes) and a line end: 19 bytes of room hold 9 of them.
  std::string name;
  for (int i = 0; i < 11; ++i) name += "\x8D\x91";  // 国
  cal_state st = read_holidays(1995, 12, "12/12 " + name + "\r\n");
  EXPECT_EQ(st.d_hlday[12], name.substr(0, 18) + "\n");
  // The leading letter shifts the characters by one byte, so 1 + 18 fills all 19 bytes. Without it
  // 9 characters take 18 and the last byte stays unused, too small for a double-byte character.
  cal_state odd = read_holidays(1995, 12, "12/12 a" + name + "\r\n");
  EXPECT_EQ(odd.d_hlday[12], std::string("a").append(name, 0, 18) + "\n")
      << "cut after the 9th, not inside the 10th";
}

// The holiday days 1 to 31 and the name of the first of them.
struct listed {
  std::vector<int> days;
  std::string first_name;
  bool operator==(const listed&) const = default;
};

listed listed_in(const cal_state& st) {
  listed l;
  for (int d = 1; d <= 31; ++d) {
    if (st.h_f[d] == 1) l.days.push_back(d);
  }
  // Left empty when no day is listed, so the expected value for no holidays is an empty list and
  // an empty name.
  if (!l.days.empty()) l.first_name = st.d_hlday[l.days[0]];
  return l;
}

// GoogleTest finds this through the namespace of listed and uses it in failure messages; without
// it a mismatch would print as raw bytes.
void PrintTo(const listed& l, std::ostream* os) {
  *os << "days";
  for (int d : l.days) *os << ' ' << d;
  *os << ", first named \"" << l.first_name << '"';
}

// Rule lines go through the same substitute step as dated ones. Every Sunday of December lists 3,
// 10, 17, 24 and 31; each of the first four adds its Monday, and the 31st adds nothing, having no
// day after it. December 2023 has the weekdays of December 1995, so both laws must give the same
// days. Week digit 9 selects no day, so nothing is listed.
TEST(ReadComent, RuleLines) {
  const std::string seijin = "\x90\xAC\x90\x6C\x82\xCC\x93\xFA";  // 成人の日
  struct {
    const char* name;
    int year, month;
    std::string line;
    listed want;
  } cases[] = {
      {"second Monday of January", 2026, 1, "<MOx1--1-" + seijin, {{12}, seijin + "\n"}},
      {"the rule for another month", 2026, 2, "<MOx1--1-" + seijin, {{}, ""}},
      {"day-number rule, text from position 5", 1995, 12, "</15> x", {{15}, " x\n"}},
      {"weekend moved on to Monday", 1995, 12, "<*02> x", {{4}, " x\n"}},
      {"last day, the text from position 5", 1995, 11, "<Lxx>  1 x", {{30}, "  1 x\n"}},
      {"every Sunday, earlier law: each Monday a substitute",
       1995,
       12,
       "<SUN> x",
       {{3, 4, 10, 11, 17, 18, 24, 25, 31}, " x\n"}},
      {"every Sunday, later law: each Monday a substitute",
       2023,
       12,
       "<SUN> x",
       {{3, 4, 10, 11, 17, 18, 24, 25, 31}, " x\n"}},
      {"long name shortened",
       1995,
       12,
       "</15> " + std::string(30, 'n'),
       {{15}, " " + std::string(18, 'n') + "\n"}},
      {"no such code", 1995, 12, "<SUx>--9-x", {{}, ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(listed_in(read_holidays(c.year, c.month, c.line + "\r\n")), c.want) << c.name;
  }
  // The table compares the first day's name alone, so the name of a substitute Monday is checked
  // here.
  cal_state sundays = read_holidays(2023, 12, "<SUN> x\r\n");
  EXPECT_EQ(sundays.d_hlday[4], furikae) << "later law: the Monday after a Sunday holiday";
}

// The suffix is the year less 1900, without padding: 95 for 1995, then three digits from 2000 on.
TEST(HolidayYearFileName, YearSuffix) {
  struct {
    int year;
    const char* want;
  } cases[] = {{1995, "kv_holdy.95"}, {2000, "kv_holdy.100"}, {2026, "kv_holdy.126"}};
  for (const auto& c : cases) {
    EXPECT_EQ(holiday_year_file_name(month_state(c.year, 1)), c.want) << c.year;
  }
}

// The listed days of September, the 1st, 21st and 23rd, are not Sundays in the years used, so no
// substitute adds to the expected days. Where both files list the 23rd, the name from the year's
// file shows that it was read second.
TEST(ReadComent, TheYearsOwnFile) {
  struct {
    const char* name;
    int year;
    std::string dat;  // kv_holdy.dat; none when empty
    const char* own_path;
    std::string own;
    listed want;
  } cases[] = {
      {"the year's file alone", 2026, "", "kv_holdy.126", "09/23 shubun\r\n", {{23}, "shubun\n"}},
      {"read after kv_holdy.dat: its name wins",
       2026,
       "09/23 a\r\n",
       "kv_holdy.126",
       "09/23 shubun\r\n",
       {{23}, "shubun\n"}},
      {"both files' days", 2026, "09/01 a\r\n", "kv_holdy.126", "09/23 b\r\n", {{1, 23}, "a\n"}},
      {"upper-case name", 2026, "", "KV_HOLDY.126", "09/23 b\r\n", {{23}, "b\n"}},
      {"three-digit suffix", 2000, "", "kv_holdy.100", "09/23 b\r\n", {{23}, "b\n"}},
      {"not another year's file", 2026, "", "kv_holdy.125", "09/23 b\r\n", {{}, ""}},
      {"not the topics file", 2026, "", "kv_tpics.126", "09/23 b\r\n", {{}, ""}},
      {"rule lines too", 2026, "", "kv_holdy.126", "<MOx9--2-keiro\r\n", {{21}, "keiro\n"}},
      {"# lines ignored, reading goes on",
       2026,
       "",
       "kv_holdy.126",
       "# 09/01 x\r\n09/23 b\r\n",
       {{23}, "b\n"}},
  };
  for (const auto& c : cases) {
    cal_state st = month_state(c.year, 9, caldata);
    memory_file_system fs;
    // Leaving the file out, rather than adding an empty one, shows that a missing kv_holdy.dat
    // does not stop the year's file from being read.
    if (!c.dat.empty()) fs.add_file("C:\\CALDATA\\kv_holdy.dat", c.dat);
    fs.add_file(std::string("C:\\CALDATA\\") + c.own_path, c.own);
    read_coment(st, fs);
    EXPECT_EQ(listed_in(st), c.want) << c.name;
  }
}

// The 4th gets its own name from the first file and loses it when the second lists Sunday the 3rd.
// Read the other way round, the 4th would keep "kokumin".
TEST(ReadComent, EarlierLawKeepsFileOrderAcrossBothFiles) {
  // May 1998: the 3rd a Sunday; the year's file comes after kv_holdy.dat.
  cal_state st = month_state(1998, 5, caldata);
  memory_file_system fs;
  fs.add_file("C:\\CALDATA\\kv_holdy.dat", "05/04 kokumin\r\n");
  fs.add_file("C:\\CALDATA\\kv_holdy.98", "05/03 kenpo\r\n");
  read_coment(st, fs);
  EXPECT_EQ(st.d_hlday[4], furikae) << "the Sunday listed later names the 4th";
  // The parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(listed_in(st).days, (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace kvcal
