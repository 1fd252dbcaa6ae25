// The slips people make typing a drawing or a data file by hand, each a warning on its line that
// says what to write instead: the test applies that fix and sees the warning go, kvcheck's exit
// status 1 on the slip and 0 on the fixed files. In September 2027 (the drawing's specification
// comes after a drawing case's lines, in a text it does not replace, so their line numbers stay).
#include <gtest/gtest.h>

#include "check/check_test_util.h"
#include "tests/support/crlf.h"

namespace kvcal {
namespace {

// One slip and its repair, run twice by the test: lines must give the warning that holds words,
// and fixed must then give no warning. The fix is spelled out by hand here and not taken from the
// message, so the two have to be kept in step. Members left out of a case keep their defaults.
struct slip_case {
  const char* name;
  const char* file;  // "xch_temp.txt", or a data file in data\ .
  std::vector<std::string> lines;
  // Counted from 1. With 0 the warning is about the whole file, and its line in the report has no
  // number after the file's name.
  long at;            // the line the warning is on
  const char* words;  // in the warning's message
  std::vector<std::string> fixed;
  const char* fixed_file = nullptr;  // where the fixed lines go, when not in file
  // Needed where the warning names a file that is not there: with kv_tpics.2027 in place, the
  // warning is on kv_tpics.127.
  const char* warned = nullptr;      // the file the warning is on, when not file
  // Only the first string of lines is then used, so it has to hold the whole file.
  bool raw = false;                  // the lines are the file's bytes, without line ends added
  bool beside_drawing = false;       // the file is in the drawing's folder, not in data\ .
};

// Shift_JIS texts of the cases.
const std::string rent = "\x89\xC6\x92\xC0";                     // 家賃
const std::string waste = "\x82\xB2\x82\xDD";                    // ごみ
const std::string doctor = "\x92\xCA\x89\x40";                   // 通院
const std::string pay_day = "\x8B\x8B\x97\xBF\x93\xFA";          // 給料日
const std::string rest_day = "\x8B\x78\x82\xDD";                 // 休み
const std::string meeting = "\x89\xEF\x8B\x63\x82\xC5\x82\xB7";  // 会議です
const std::string meeting_euc = "\xB2\xF1\xB5\xC4\xA4\xC7\xA4\xB9";
const std::string sunday = "\x93\xFA\x97\x6A";  // 日曜
const std::string sunday_utf8 = "\xE6\x97\xA5\xE6\x9B\x9C";
const std::string aged_day = "\x8C\x68\x98\x56\x82\xCC\x93\xFA";         // 敬老の日
const std::string topics_2027 = "2027\x94\x4E\x82\xCC\x98\x62\x91\xE8";  // 2027年の話題

// The std::string constants used here have to stay defined above the table, as globals of one file
// are initialised in the order of their definition. A literal is split after a \x escape when hex
// digits follow, as between "<\x81\x81" and "25> ", or the digits would join the escape. The
// UTF-16 case gives its length, 6, because its bytes hold NULs at which a plain literal would end.
const slip_case cases[] = {
    // Dates.
    {"YearInFront",
     "kv_myhdy.dat",
     {"2027/09/14 x"},
     1,
     "a date with the year in front",
     {"09/14 x"}},
    {"DayTheMonthNeverHas",
     "kv_myhdy.dat",
     {"09/31 y"},
     1,
     "September has 30 days at most",
     {"09/30 y"}},
    {"DayOfAnotherMonthNeverThere",
     "kv_holdy.dat",
     {"02/30 f"},
     1,
     "February has 29 days at most",
     {"02/28 f"}},
    {"MonthPastTwelve",
     "kv_myhdy.dat",
     {"13/01 z"},
     1,
     "month 13 is none of 01 to 12",
     {"12/01 z"}},
    {"FullWidthDigits",
     "kv_myhdy.dat",
     {"\x82\x4F\x82\x58/\x82\x50\x82\x53 w"},
     1,
     "full-width digits",
     {"09/14 w"}},
    {"FullWidthSign",
     "kv_myhdy.dat",
     {"<\x81\x81"
      "25> " +
      pay_day},
     1,
     "full-width signs",
     {"<=25> " + pay_day}},
    // Files.
    {"CommentEndsTopicsFile",
     "kv_tpics.127",
     {"# " + topics_2027, "09/14 a", "09/15 b"},
     1,
     "a comment line ends the topics file: 2 lines after it not read",
     {"09/14 a", "09/15 b", "# " + topics_2027}},
    {"RuleLineInTopics",
     "kv_tpics.127",
     {"<SUN> " + rest_day},
     1,
     "a rule line in the topics file",
     {"<SUN> " + rest_day},
     "kv_myhdy.dat"},
    {"TopicsFileOfTheFourDigitYear",
     "kv_tpics.2027",
     {"09/14 a"},
     0,
     "not there, but data\\kv_tpics.2027 is: kvcal reads only kv_tpics.127",
     {"09/14 a"},
     "kv_tpics.127",
     "kv_tpics.127"},
    {"TopicsFileOfTheTwoDigitYear",
     "kv_tpics.27",
     {"09/14 a"},
     0,
     "rename the file to kv_tpics.127",
     {"09/14 a"},
     "kv_tpics.127",
     "kv_tpics.127"},
    {"EventsFileSavedAsText",
     "kv_myhdy.txt",
     {"09/14 a"},
     0,
     "not there, but data\\kv_myhdy.txt is",
     {"09/14 a"},
     "kv_myhdy.dat",
     "kv_myhdy.dat"},
    {"EventsFileBesideTheDrawing",
     "kv_myhdy.dat",
     {"09/14 a"},
     0,
     "not there, but kv_myhdy.dat is, in the drawing's folder",
     {"09/14 a"},
     nullptr,
     nullptr,
     false,
     true},
    {"CarriageReturnsAlone",
     "kv_myhdy.dat",
     {"09/14 a\r09/15 b\r"},
     0,
     "line ends that are CR alone",
     {"09/14 a", "09/15 b"},
     nullptr,
     nullptr,
     true},
    {"HolidayOnTwoDays",
     "kv_holdy.dat",
     {"<MOx9--2-" + aged_day, "09/15 " + aged_day},
     2,
     "is on the 20th too, from line 1",
     {"<MOx9--2-" + aged_day}},
    {"EucJp", "kv_myhdy.dat", {"09/14 " + meeting_euc}, 1, "EUC-JP text", {"09/14 " + meeting}},
    {"Utf16",
     "kv_myhdy.dat",
     {std::string("\xFF\xFE"
                  "0\0"
                  "9\0",
                  6)},
     1,
     "UTF-16 text",
     {"09/14 x"}},
    // Rules.
    {"LastDayCountedFromZero",
     "kv_myhdy.dat",
     {"<Lxx>--0-" + rent},
     1,
     "the last-day count starts at 1",
     {"<Lxx>--1-" + rent}},
    {"SixthWeekday",
     "kv_myhdy.dat",
     {"<MOx>--5-x"},
     1,
     "the week digit is 0 (the first) to 4",
     {"<MOx>--4-x"}},
    {"SeventhGridRow",
     "kv_myhdy.dat",
     {"<WKx>--5-x"},
     1,
     "the grid has six rows; the week digit is 0 (its row 2) to 4 (its row 6)",
     {"<WKx>--4-x"}},
    {"RuleCodeOneLetterShort",
     "kv_myhdy.dat",
     {"<WE>--1-" + waste},
     1,
     "the rule code is one letter short",
     {"<WEx>--1-" + waste}},
    {"LastDayCodeOneLetterShort",
     "kv_myhdy.dat",
     {"<Lx>--1-" + rent},
     1,
     "write <Lxx>--1-",
     {"<Lxx>--1-" + rent}},
    {"TabAtPositionSix",
     "kv_myhdy.dat",
     {"<=25>\t" + pay_day},
     1,
     "position 6 holds a tab, which is no space",
     {"<=25> " + pay_day}},
    {"CountedRuleTextOnePositionEarly",
     "kv_myhdy.dat",
     {"<MOx>--1" + pay_day},
     1,
     "with \"-\" put in at position 9 it would read as the 2nd Monday",
     {"<MOx>--1-" + pay_day}},
    {"OneDigitRuleDay",
     "kv_myhdy.dat",
     {"</5> " + doctor},
     1,
     "a one-digit day",
     {"</05> " + doctor}},
    // The drawing.
    {"GridRowPastTheGrid",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"!d60"},
     1,
     "is no cell of the six-week grid: the rows are 0 to 5",
     {"ch 0 0 1 0 \"!d50"}},
    {"GridCellOneDigit",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"!d6"},
     1,
     "the cell is two digits, row and column",
     {"ch 0 0 1 0 \"!d06"}},
    {"GridCellLetter",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"!da1"},
     1,
     "the cell is two digits, row and column",
     {"ch 0 0 1 0 \"!d01"}},
    {"GridColumnPastSaturday",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"hd07"},
     1,
     "the columns are 0 (Sunday) to 6 (Saturday)",
     {"ch 0 0 1 0 \"hd10"}},
    {"ThisMonthWithAMonthsSign",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$t+x/21111113"},
     1,
     "no number of months after $t: it is read as this month, the pens from position 4",
     {"ch 0 0 1 0 \"$t/21111113"}},
    {"SignAmongTheMonthsDigits",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$2027/-9 21111113"},
     1,
     "\"-\" among the digits of the month",
     {"ch 0 0 1 0 \"$2027/09 21111113"}},
    {"PenThatIsNoDigit",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$2027/09 2111a113"},
     1,
     "pen 5 is no digit",
     {"ch 0 0 1 0 \"$2027/09 21111113"}},
    {"SpaceBeforePlaceholder",
     "xch_temp.txt",
     {"ch 0 0 1 0 \" !d00"},
     1,
     "a placeholder hidden by a space after the double quote",
     {"ch 0 0 1 0 \"!d00"}},
    {"IndentedTextRecord",
     "xch_temp.txt",
     {"  ch 0 0 1 0 \"!d05"},
     1,
     "a placeholder hidden by an indent",
     {"ch 0 0 1 0 \"!d05"}},
    {"TextRecordInCapitals",
     "xch_temp.txt",
     {"CH 0 0 1 0 \"!d05"},
     1,
     "a placeholder hidden by capital letters",
     {"ch 0 0 1 0 \"!d05"}},
    {"IndentedTextType",
     "xch_temp.txt",
     {"  cn3", "ch 0 0 1 0 \"!d05"},
     1,
     "a text-type record hidden by an indent",
     {"cn3", "ch 0 0 1 0 \"!d05"}},
    {"DrawingInUtf8",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"" + sunday_utf8},
     1,
     "UTF-8 text",
     {"ch 0 0 1 0 \"" + sunday}},
    {"DrawingCarriageReturnsAlone",
     "xch_temp.txt",
     {"cn1\rch 0 0 1 0 \"$2027/09 21111113\rch 0 0 1 0 \"!5\r"},
     0,
     "line ends that are CR alone",
     {"cn1", "ch 0 0 1 0 \"$2027/09 21111113", "ch 0 0 1 0 \"!5"},
     nullptr,
     nullptr,
     true},
    {"LeftoverSpecification",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$2027/09 21111113", "ch 0 0 1 0 \"$t/21111113"},
     1,
     "overridden by line 2, the last one, which decides: kvcal draws December 2026",
     {"ch 0 0 1 0 \"$2027/09 21111113"}},
};

// kvcheck on the lines in file, on 20 December 2026.
check_outcome checked(const std::string& file, const std::vector<std::string>& lines,
                      bool raw = false, bool beside_drawing = false) {
  memory_file_system fs;
  // September 2027 has its Mondays on the 6th, 13th, 20th and 27th, so the week digit 2 of
  // <MOx9--2-, counted from 0, means the 20th that HolidayOnTwoDays expects. The month's topics
  // are in kv_tpics.127, 2027 less 1900. Another month or year here would upset such cases.
  const std::string spec = "$2027/09 21111113";
  if (file == "xch_temp.txt") {
    bool own_month = false;
    for (const std::string& l : lines) own_month = own_month || l.find('$') != std::string::npos;
    // The added text has to start on a line of its own, so a raw drawing without a $ would need a
    // line end at its end. The one raw drawing in the table brings its own specification.
    fs.add_file(file, (raw ? lines.at(0) : crlf(lines)) +
                          (own_month ? "" : "ch 0 0 1 0 \"x" + spec + "\r\n"));
  } else {
    fs.add_file("xch_temp.txt", crlf({"ch 0 0 1 0 \"" + spec}));
  }
  // Made in every run, so the folder is there, though empty, for the drawing cases and for
  // EventsFileBesideTheDrawing.
  fs.add_directory("data");
  if (file != "xch_temp.txt") {
    fs.add_file((beside_drawing ? "" : "data\\") + file, raw ? lines.at(0) : crlf(lines));
  }
  // The day matters to specifications that start with $t: LeftoverSpecification expects December
  // 2026, the month of this date, and not the September 2027 of its first line.
  return check_on(fs, {"data"}, {2026, 12, 20});
}

// Each case shows by its name in the test's lines.
void PrintTo(const slip_case& c, std::ostream* os) {
  *os << c.name;
}

// Holds no state. Each call of checked builds its own file system, so the cases do not depend on
// their order.
class Slips : public ::testing::TestWithParam<slip_case> {};

// Checks the slipped lines, then the fixed ones. EXPECT is used throughout, so a case that fails
// in the first half still reports on the second.
TEST_P(Slips, WarnAndTheirFixWorks) {
  const slip_case& c = GetParam();
  std::string warned = c.warned ? c.warned : c.file;
  std::string where = (warned == "xch_temp.txt" ? "" : "data\\") + warned;
  check_outcome slipped = checked(c.file, c.lines, c.raw, c.beside_drawing);
  std::string head = where;
  // head becomes data\kv_myhdy.dat:1: warning: for a line, and data\kv_tpics.127: warning: where
  // at is 0.
  if (c.at > 0) head.append(":").append(std::to_string(c.at));
  head += ": warning: ";
  // Exactly one line may match, so a warning told twice fails too. Warnings with other words are
  // let through in the slipped run.
  EXPECT_EQ(slipped.lines_with({head, c.words}).size(), 1u) << head << c.words << "\n"
                                                            << slipped.out;
  EXPECT_EQ(slipped.status, 1);

  // raw and beside_drawing stay false here: CarriageReturnsAlone, one raw string before, is now
  // two lines with CR LF ends, and EventsFileBesideTheDrawing has its file in data.
  check_outcome fixed = checked(c.fixed_file ? c.fixed_file : c.file, c.fixed);
  // Looks for a warning on any line of any file, so a fix that trades one slip for another fails.
  EXPECT_TRUE(fixed.lines_with({": warning: "}).empty()) << fixed.out;
  EXPECT_EQ(fixed.status, 0) << fixed.out;
}

// The case's name becomes part of the test's name, so googletest needs it unique in the table and
// made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, Slips, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvcal
