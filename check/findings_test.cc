// Each finding kvcheck reports, from a small fixture: a drawing or a data file holding the lines
// of the case (December 1995 unless the case says otherwise), and the finding expected on the
// line it names.
#include <gtest/gtest.h>

#include "check/check_test_util.h"
#include "check/text_conversion.h"
#include "tests/support/crlf.h"

namespace kvcal {
namespace {

// One row of the table below: what goes into the in-memory files and which report line must come
// out. The rows fill the fields by position, so a new field belongs at the end with a default, as
// spec has.
struct finding_case {
  // Serves twice: gtest builds the test's name from it, and the test body compares it with
  // NoDrawingHere, FileMissing, DataDirectoryMissing and DataDirectoryIsAFile to arrange the files
  // differently. Renaming one of these four rows without the body changes what it sets up.
  const char* name;
  // Also decides where the lines go: xch_temp.txt puts them in the drawing, another name in a file
  // under data, and an empty name writes no file of lines.
  const char* file;  // "xch_temp.txt", or a data file in data\ .
  // Given without line ends, which crlf supplies. Some literals are split after a hex escape, as
  // in "\x81\x90" "1995/12": an escape takes in the hex digits that follow it, so unsplit the
  // digits of 1995 would join \x90.
  std::vector<std::string> lines;
  // Counted from 1, so the body reads lines[at - 1] and the value must not exceed the number of
  // lines. With 0 the place has no number after the file name, and no source line is asked for.
  long at;               // the line the finding is on (0: the file as a whole)
  // Looked for as a part of the report's line, so a beginning is enough. Where the message must
  // stop, the text runs on into the separator: "in pen 1 | " in FilledCellOfTheMonthItself makes
  // sure that no neighbour month is named after the pen.
  std::string expected;  // "LEVEL: MESSAGE", or the start of it
  // December 1995 begins on a Friday, column 5 of the grid, so cell RC holds day 7R + C - 4: "!d05
  // is the 1st, "kd36 the 23rd, and "!d00 is empty. Rows that need another month give their own:
  // November 1995 for a 31st that is lacking, December 1872 for a month before the almanac's first
  // year.
  const char* spec = "$1995/12 21111113";
};

// Each row checks one finding, so an input that draws several has several rows: "$2027/1 21111153
// is told both as a one-digit month and with the pens it yields. Those are read from a fixed
// place, here one too far, so the 2 is skipped, Friday gets 5, Saturday 3 and holidays the line
// end. Rules are worked out within the month: its Mondays are the 4th, 11th, 18th and 25th, so
// week digit 2 gives the 18th and digit 4 no day; the 3rd is a Sunday and moves back to Friday the
// 1st.
const finding_case cases[] = {
    // The drawing: month specifications.
    {"SpecificationGivesMonthAndPens",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$1995/12 21111113"},
     1,
     "note: month specification: asks for December 1995, pens Sun 2 Mon 1 Tue 1 Wed 1 Thu 1 Fri 1 "
     "Sat 1 holidays 3"},
    {"EarlierSpecificationOverridden",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$1996/01 21111113", "ch 0 0 1 0 \"$1995/12 21111113"},
     1,
     "warning: month specification: asks for January 1996, pens Sun 2 Mon 1 Tue 1 Wed 1 Thu 1 "
     "Fri 1 Sat 1 holidays 3; overridden by line 2, the last one, which decides: kvcal draws "
     "December 1995"},
    {"LaterDollarTextTakesOver",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$1995/12 21111113", "ch 0 0 1 0 \"price $abc"},
     2,
     "warning: a $ inside a text: every text holding a $ is read as a month specification, and "
     "the last one decides; this one is the last, so kvcal draws no calendar"},
    {"OneDigitMonthShiftsPens",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$2027/1 21111153"},
     1,
     "warning: the month specification is not \"$YYYY/MM PPPPPPPP\": a one-digit month"},
    {"OneDigitMonthReadsShiftedPens",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$2027/1 21111153"},
     1,
     "note: month specification: asks for January 2027, pens Sun 1 Mon 1 Tue 1 Wed 1 Thu 1 Fri 5 "
     "Sat 3 holidays line end"},
    {"NoSpaceBeforePens",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$2027/0121111153"},
     1,
     "warning: the month specification is not \"$YYYY/MM PPPPPPPP\": no space before the pens"},
    {"NoSpaceGivesMonth625",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$2027/0121111153"},
     1,
     "note: month specification: asks for month 625 of 2027"},
    {"NoSlashAfterT",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$t 21111153"},
     1,
     "warning: the month specification is not \"$t+N/PPPPPPPP\": no slash after $t"},
    {"NoSlashAfterTGivesFarYear",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$t 21111153"},
     1,
     "note: month specification: asks for May 2709"},
    {"LetterAmongDigits",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$2O27/01 21111153"},
     1,
     "warning: the month specification is not \"$YYYY/MM PPPPPPPP\": a letter among the digits of "
     "the year"},
    {"TwoDigitYear",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$95/12 21111113"},
     1,
     "warning: the month specification is not \"$YYYY/MM PPPPPPPP\": a two-digit year: it is read "
     "as 1995"},
    {"SevenPens",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"$1995/12 2111111"},
     1,
     "warning: the month specification is not \"$YYYY/MM PPPPPPPP\": only 7 pens"},
    // The drawing: placeholders.
    {"GridDayBecomesDayInPen",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"!d05"},
     1,
     "note: \"!d05 becomes \" 1\" in pen 1"},
    {"WeekdayNameInPen",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"\\w3"},
     1,
     "note: \\w3 becomes \"\x93\xFA\" in pen 2"},
    {"YearBecomesYear", "xch_temp.txt", {"ch 0 0 1 0 \"\\y"}, 1, "note: \\y becomes \"1995\""},
    {"EmptyGridCellVanishes",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"!d00"},
     1,
     "note: \"!d00 vanishes: grid cell 0,0 (row 0, column 0) is empty in December 1995"},
    {"GridHolidayVanishes",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"hd00"},
     1,
     "note: \"hd00 vanishes: grid cell 0,0 (row 0, column 0) is empty in December 1995"},
    {"GridEventOfADay",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"md05"},
     1,
     "note: \"md05 becomes an empty text"},
    {"CellBeyondGridVanishes",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"!d69"},
     1,
     "warning: \"!d69 is no cell of the six-week grid: the rows are 0 to 5; kvcal takes it for a "
     "cell past the grid's 42"},
    {"DayOfTheMonthBefore",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"pd24"},
     1,
     "note: \"pd24 becomes \"16\" in pen 1 (November 1995, the month before)"},
    {"EmptyCellOfTheMonthAfter",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"nd00"},
     1,
     "note: \"nd00 vanishes: grid cell 0,0 (row 0, column 0) is empty in January 1996, the month "
     "after"},
    {"YearOfTheMonthAfter",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"ny"},
     1,
     "note: \"ny becomes \"1996\" (January 1996, the month after)"},
    {"FilledCellOfTheMonthBefore",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"!f009"},
     1,
     "note: \"!f009 becomes \"26\" in pen 9 (the 26th of November 1995, the month before)"},
    {"FilledCellOfTheMonthItself",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"!f05"},
     1,
     "note: \"!f05 becomes \" 1\" in pen 1 | "},
    {"NeighbourGridWithMoreBehind",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"nd24 x"},
     1,
     "warning: \"nd24 x\" is no placeholder: the grid of the month after is \"ndRC, two digits, as "
     "the whole text"},
    {"NeighbourYearWithMoreBehind",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"py\x94\x4E"},
     1,
     "warning: \"py is the year of the month before only as the whole text"},
    {"FilledGridWithMoreBehind",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"!f24xy"},
     1,
     "warning: \"!f24xy\" is no placeholder: the filled grid is \"!fRC or \"!fRCP"},
    {"UpperCaseNeighbour",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"Nd24"},
     1,
     "warning: N is no placeholder: write n in lower case"},
    {"DayBeyondMonthVanishes",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"h31"},
     1,
     "note: \"h31 vanishes: November 1995 has no 31st (30 days)",
     "$1995/11 21111113"},
    {"UpperCaseWeekday",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"\\W5"},
     1,
     "warning: \\W is no placeholder: write \\w in lower case"},
    {"DoubledLetter",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"hh1"},
     1,
     "warning: \"hh1\" is no placeholder"},
    {"GridDayWithoutBang",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"d24"},
     1,
     "warning: a grid day needs ! before the d"},
    {"WeekdayWithoutBackslash",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"w5"},
     1,
     "warning: a weekday name needs a backslash"},
    {"UpperCaseHoliday",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"H5"},
     1,
     "warning: H is no placeholder: write h in lower case"},
    // The almanac's placeholders: what each becomes, why one is empty, the slips.
    {"RokuyoOfADay",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"r22"},
     1,
     "note: \"r22 becomes \"\x91\xE5\x88\xC0\""},  // 大安
    {"LunarDateOfAGridCell",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"kd36"},
     1,
     "note: \"kd36 becomes \"11/2\""},
    {"NoTermThatDay",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"s21"},
     1,
     "note: \"s21 becomes an empty text (no solar term or seasonal day on that day)"},
    {"NoPhaseThatDay",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"o21"},
     1,
     "note: \"o21 becomes an empty text (no new moon, quarter or full moon on that day)"},
    {"AlmanacOutsideItsYears",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"k5"},
     1,
     "note: \"k5 becomes an empty text (the almanac is computed for 1873 to 2200)",
     "$1872/12 21111113"},
    {"AlmanacGridCellVanishes",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"od00"},
     1,
     "note: \"od00 vanishes: grid cell 0,0"},
    {"UpperCaseRokuyo",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"R5"},
     1,
     "warning: R is no placeholder: write r in lower case"},
    {"AlmanacKeyWithoutDay",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"s-5"},
     1,
     "warning: \"s needs a day 1 to 31 after it"},
    {"FullWidthYen",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"\x81\x8Fw5"},
     1,
     "warning: a full-width \x81\x8F stays as typed"},
    {"FullWidthDollar",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"\x81\x90"
      "1995/12 21111113"},
     1,
     "warning: a full-width \x81\x90 is no month specification"},
    {"DayOutOfRange",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"!32"},
     1,
     "warning: a day number needs a day 1 to 31"},
    {"TextDayOutOfRange",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"h0"},
     1,
     "warning: \"h needs a day 1 to 31"},
    {"SecondByteBackslashHidesPlaceholder",
     "xch_temp.txt",
     {"ch 0 0 1 0 \"h5 \x95\x5C"},
     1,
     "warning: the second byte of \"\x95\x5C\" is a backslash to kvcal"},
    {"NoDrawingHere", "", {}, 0, "warning: not in this directory: kvcal prints miss!"},
    // The data files and directory.
    {"DataDirectoryMissing",
     "",
     {},
     0,
     "warning: the data directory does not exist: no holidays, topics or events are read"},
    {"FileMissing", "kv_holdy.dat", {"12/23 x"}, 0, "note: not there: no topics from it"},
    {"DataDirectoryIsAFile", "", {}, 0, "warning: the data directory is a file, not a directory"},
    {"FoundInOtherCase", "KV_MYHDY.DAT", {"12/24 x"}, 0, "note: found as KV_MYHDY.DAT"},
    {"Utf8Text",
     "kv_myhdy.dat",
     {"12/24 \xE3\x82\xAF\xE3\x83\xAA\xE3\x82\xB9"},
     1,
     "warning: UTF-8 text: kvcal copies the bytes as they are"},
    {"ByteOrderMark",
     "kv_holdy.dat",
     {"\xEF\xBB\xBF"
      "12/24 x",
      "12/25 y"},
     1,
     "warning: the file begins with a UTF-8 byte-order mark"},
    {"ByteOrderMarkHidesFirstLine",
     "kv_holdy.dat",
     {"\xEF\xBB\xBF"
      "12/24 x"},
     1,
     "warning: no readable month at positions 1-2: ignored"},
    {"InvalidShiftJis",
     "kv_myhdy.dat",
     {"12/24 \x82\x20x"},
     1,
     "warning: bytes that are no Shift_JIS at position 7"},
    // Lines: what they give, or why they are ignored.
    {"DatedHoliday",
     "kv_holdy.dat",
     {"12/23 \x93\x56\x8D\x63"},
     1,
     "note: the 23rd: holiday \"\x93\x56\x8D\x63\""},
    {"SundayHolidayGivesSubstitute",
     "kv_holdy.dat",
     {"12/24 x"},
     1,
     "note: the 25th follows a Sunday holiday: a holiday named "
     "\"\x90\x55\x91\xD6\x8B\x78\x93\xFA\""},
    {"AnotherMonth", "kv_holdy.dat", {"05/03 x"}, 1, "note: another month (5): ignored"},
    {"NoReadableMonth",
     "kv_myhdy.dat",
     {"party on the 24th"},
     1,
     "warning: no readable month at positions 1-2: ignored"},
    {"NoReadableDay",
     "kv_myhdy.dat",
     {"12/xx y"},
     1,
     "warning: no readable day at positions 4-5: ignored"},
    {"OneDigitMonth",
     "kv_myhdy.dat",
     {"1/20 Taro $1990"},
     1,
     "warning: a one-digit month: the day is read from positions 4-5 (\"0 \"); with \"0\" put in "
     "at "
     "position 1 it would read as the 20th: event \" Taro $1990\" in January: write 01/20 Taro "
     "$1990"},
    {"OneDigitDay",
     "kv_myhdy.dat",
     {"12/5 x"},
     1,
     "warning: a one-digit day: the text is read from position 7 on"},
    {"EveryWeekday",
     "kv_myhdy.dat",
     {"<SUN> x"},
     1,
     "note: every Sunday -> the 3rd, 10th, 17th, 24th and 31st: event \" x\""},
    {"EveryMondayWithWeekDigit",
     "kv_myhdy.dat",
     {"<MON>--1-x"},
     1,
     "warning: \"MON\" is every Monday: the week digit counts only after a two-letter code; with "
     "\"N\" changed to \"x\" at position 4 it would read as the 2nd Monday (week digit 1, counted "
     "from 0) -> the 11th: event \"x\": write <MOx>--1-x"},
    {"NthWeekdayCountsFromZero",
     "kv_myhdy.dat",
     {"<MOx>--2-x"},
     1,
     "note: the 3rd Monday (week digit 2, counted from 0) -> the 18th: event \"x\""},
    {"WeekRowZeroIsTheSecondRow",
     "kv_myhdy.dat",
     {"<WKx>--0-x"},
     1,
     "note: grid row 2 of 6 (week digit 0: 0 is row 2) -> the 3rd, 4th, 5th, 6th, 7th, "
     "8th and 9th: event \"x\""},
    {"LastDayLess",
     "kv_myhdy.dat",
     {"<Lxx>--3-x"},
     1,
     "note: the last day less 2 (week digit 3) -> the 29th: event \"x\""},
    {"SecondSolarTerm",
     "kv_myhdy.dat",
     {"<SEx>--1-x"},
     1,
     "note: the second solar term of the month (week digit 1: 0 the first, 1 the second) -> the "
     "22nd: event \"x\""},
    {"NoFifthMonday",
     "kv_myhdy.dat",
     {"<MOx>--4-x"},
     1,
     "note: the 5th Monday (week digit 4, counted from 0) -> no day of this month"},
    {"WeekDigitMisplaced",
     "kv_myhdy.dat",
     {"<MOx>-1-text"},
     1,
     "warning: no week digit at position 8: it counts as 0 (the digit at position 7 is not read)"},
    {"TextInsideDoubleByte",
     "kv_myhdy.dat",
     {"<MOx>-1-\x8C\x8E\x97\x6A"},
     1,
     "warning: no week digit at position 8: it counts as 0 (the digit at position 7 is not read); "
     "with \"-\" put in at position 6 it would read as the 2nd Monday (week digit 1, counted from "
     "0) -> the 11th: event \"\x8C\x8E\x97\x6A\": write <MOx>--1-\x8C\x8E\x97\x6A"},
    {"TextAfterLostCharacters",
     "kv_myhdy.dat",
     {"<=25>\x8B\x8B\x97\xBF\x93\xFA"},
     1,
     "warning: position 6 is no space, so the text starts at position 10 and \"\x8B\x8B\x97\xBF\" "
     "is not shown"},
    {"NoSuchRuleCode",
     "kv_myhdy.dat",
     {"<STx> x"},
     1,
     "warning: no rule code \"STx\": the line is ignored"},
    {"QualifierForOtherMonths",
     "kv_myhdy.dat",
     {"<SUN# x"},
     1,
     "note: every Sunday, in odd months only: not in this month"},
    {"NoOperator",
     "kv_myhdy.dat",
     {"<%05> x"},
     1,
     "warning: no day: \"%\" is no operator (/ - + = *) -> no day of this month"},
    {"WeekendMovedBack",
     "kv_myhdy.dat",
     {"<=03> x"},
     1,
     "note: the 3rd, moved back to Friday from a weekend -> the 1st: event \" x\""},
    {"LastDay", "kv_myhdy.dat", {"<Lxx>  1 x"}, 1, "note: the last day -> the 31st"},
    {"DayMonthLacks",
     "kv_myhdy.dat",
     {"<=31> x"},
     1,
     "note: the 31st, moved back to Friday from a weekend -> the 31st, which this month lacks",
     "$1995/11 21111113"},
    {"ShortenedText",
     "kv_myhdy.dat",
     {"12/24 0123456789012345678901234567890"},
     1,
     "warning: the text is shortened to \" 0123456789012345678901234567\" (29 bytes fit)"},
    {"ShortenedHoliday",
     "kv_holdy.dat",
     {"12/23 01234567890123456789"},
     1,
     "warning: the text is shortened to \"0123456789012345678\" (19 bytes fit)"},
    {"LaterDatedLineReplaces",
     "kv_myhdy.dat",
     {"12/24 a", "12/24 b"},
     2,
     "warning: replaces the event \" a\" of the 24th from line 1"},
    {"ExceptionToRule",
     "kv_myhdy.dat",
     {"<SUN> a", "12/24 b"},
     2,
     "hint: replaces the event \" a\" of the 24th from line 1"},
    {"AnniversaryWithoutFourDigits",
     "kv_myhdy.dat",
     {"12/24 Taro $19"},
     1,
     "warning: \"$19\" is no four-digit year: kvcal reads the year 19"},
    {"AnniversaryExpanded",
     "kv_myhdy.dat",
     {"12/24 Taro $1960"},
     1,
     "note: the 24th: the anniversary \" Taro $1960\" becomes \" Taro 35\" in 1995"},
    {"TopicsEndAtHash",
     "kv_tpics.95",
     {"12/01 a", "# notes", "12/02 b"},
     2,
     "warning: a comment line ends the topics file: 1 line after it not read"},
    {"YearsOwnHolidaysFile", "kv_holdy.95", {"12/23 y"}, 1, "note: the 23rd: holiday \"y\""},
    {"HolidayRepeatedWithinOneFile",
     "kv_holdy.dat",
     {"12/23 a", "12/23 b"},
     2,
     "warning: replaces the holiday \"a\" of the 23rd from line 1"},
};

// Each case shows by its name in the test's lines.
void PrintTo(const finding_case& c, std::ostream* os) {
  *os << c.name;
}

class Findings : public ::testing::TestWithParam<finding_case> {};

// Builds in memory the files a row asks for, runs the check with data as its directory, and
// expects one report line with the row's place, message and source line. The file system is made
// anew for each row, so rows cannot affect one another.
TEST_P(Findings, AreReportedOnTheirLine) {
  const finding_case& c = GetParam();
  memory_file_system fs;
  std::string file = c.file;
  std::string name = c.name;
  // Splits the two kinds of row: a drawing's lines are themselves the tested text, while a data
  // file's lines need a drawing beside them to say which month is meant.
  bool drawing = file == "xch_temp.txt";
  if (drawing) {
    // The month for the placeholders' cases comes after their lines, in a text that it does not
    // replace, so their own line numbers stay; cases of month specifications bring their own.
    bool own_month = false;
    for (const std::string& l : c.lines) own_month = own_month || l.find('$') != std::string::npos;
    fs.add_file("xch_temp.txt",
                crlf(c.lines) + (own_month ? "" : std::string("ch 0 0 1 0 \"x") + c.spec + "\r\n"));
  } else if (name != "NoDrawingHere") {
    // A data file's lines are read for one month, and the drawing names it, so these rows get a
    // drawing of just the specification. NoDrawingHere goes without, which is the very thing it
    // tests.
    fs.add_file("xch_temp.txt", crlf({std::string("ch 0 0 1 0 \"") + c.spec}));
  }
  if (name == "DataDirectoryIsAFile") {
    // An empty file takes the name the directory should have, so the path exists but is no
    // directory.
    fs.add_file("data", "");
  } else if (name != "DataDirectoryMissing") {
    // Made for drawing rows too, since the check is given data as its argument in each row and
    // would warn of a missing directory.
    fs.add_directory("data");
  }
  if (name == "FileMissing") {
    fs.add_file("data\\kv_holdy.dat", crlf(c.lines));
  } else if (!drawing && !file.empty()) {
    fs.add_file("data\\" + file, crlf(c.lines));
  }
  check_outcome o = check_on(fs, {"data"});
  // The file name the report line must carry, spelled as in the row, so FoundInOtherCase expects
  // upper case. FileMissing and NoDrawingHere replace it below, as their findings are about a file
  // that is not there.
  std::string where = drawing ? "xch_temp.txt" : "data\\" + file;
  if (name == "FileMissing") where = "data\\kv_tpics.95";
  if (name == "NoDrawingHere") where = "xch_temp.txt";
  if (name == "DataDirectoryMissing" || name == "DataDirectoryIsAFile") where = "data\\";
  std::string head = where + (c.at > 0 ? ":" + std::to_string(c.at) : std::string()) + ": ";
  std::vector<std::string> want = {head + c.expected};
  // A finding on a line must also quote that line after the bar, so a right number with the wrong
  // text fails.
  if (c.at > 0) want.push_back(" | " + c.lines[static_cast<std::size_t>(c.at - 1)]);
  // Exactly one: a finding told twice fails as well as one not told. Other findings about the same
  // line are allowed, and the whole report is printed on a failure.
  EXPECT_EQ(o.lines_with(want).size(), 1u) << head << c.expected << "\n" << o.out;
  // The status is judged by the report itself, not by the row: 1 when it holds a warning, even one
  // the row does not name, else 0. Notes and hints alone leave it 0.
  EXPECT_EQ(o.status, o.lines_with({": warning: "}).empty() ? 0 : 1) << o.errors;
  // The run must not leave a temp.txt behind.
  EXPECT_EQ(fs.find("temp.txt"), nullptr);
}

// Half-width katakana are Shift_JIS's own single bytes 0xA1 to 0xDF, which come in pairs of
// EUC-JP's range: a line of them is no EUC-JP text, whatever their leads.
TEST(Findings, HalfWidthKatakanaAreNoEucJp) {
  // Eight bytes that pair up as A2B6, DADD, C0DE and B0A3, all within the range of EUC-JP. The
  // even count matters: an odd one would end on a lone byte and be ruled out for that alone. No
  // lead is A4 or A5 and the bytes are valid Shift_JIS, so other_encoding has no ground to say
  // EUC-JP.
  const std::string katakana = "\xA2\xB6\xDA\xDD\xC0\xDE\xB0\xA3";  // ｢ｶﾚﾝﾀﾞｰ｣
  // The same text behind a weekday rule, a date and a counted rule. The ASCII in front is passed
  // over, so the pairs fall the same way in all three.
  for (const std::string& line :
       {"<SUN> " + katakana, "12/14 " + katakana, "<MOx>--1-" + katakana}) {
    memory_file_system fs;
    fs.add_file("xch_temp.txt", crlf({"ch 0 0 1 0 \"$1995/12 21111113"}));
    fs.add_directory("data");
    fs.add_file("data\\kv_myhdy.dat", crlf({line}));
    check_outcome o = check_on(fs, {"data"});
    EXPECT_TRUE(o.lines_with({"EUC-JP"}).empty()) << line << "\n" << o.out;
    // Stricter than the check before it: status 0 means no warning at all, so the katakana are not
    // faulted in other words either.
    EXPECT_EQ(o.status, 0) << line << "\n" << o.out;
  }
}

// A signed number of months is a number: a relative specification with a slip elsewhere is told
// only that slip.
TEST(Findings, SignedMonthsAreANumber) {
  // The first two have seven pens instead of eight, one after a plus, one after a two-digit minus;
  // the third has a space where the slash belongs. The signed number after $t is right in all
  // three.
  for (const char* spec : {"$t+1/2111115", "$t-12/2111115", "$t+1 21111153"}) {
    memory_file_system fs;
    fs.add_file("xch_temp.txt", crlf({std::string("ch 0 0 1 0 \"") + spec}));
    check_outcome o = check_on(fs, {});
    EXPECT_EQ(o.lines_with({"the month specification is not"}).size(), 1u) << spec << "\n" << o.out;
    EXPECT_TRUE(o.lines_with({"no number"}).empty()) << spec << "\n" << o.out;
  }
}

// A slip whose line the nearest form mends is told without the slip's own fix, which the nearest
// form's takes the place of, in Japanese as in English: the slip's words run straight on into the
// edit.
TEST(Findings, NearFormTellsTheSlipWithoutItsOwnFix) {
  // Four bytes for two characters. In TextOneEarly they begin at position 9, while the text is
  // read from position 10, inside the first character; a "-" put in at 9 gives <MOx>--1- with the
  // text whole after it.
  const std::string source = "\x8E\x91\x8C\xB9";  // 資源
  // The expected fragments straddle the join: the last words of the slip, then the first words of
  // the edit. A fix of the slip's own between them would break the fragment, so finding it whole
  // shows that the fix was left out. Within this test the array hides the table of the same name
  // above.
  struct {
    const char* name;
    std::string line;
    const char* english;
    const char* japanese;
  } cases[] = {
      {"OneDigitMonth", "1/20 abc", "(\"0 \"); with \"0\" put in at position 1",
       "(「0 」)から読まれます。1 桁目に\"0\"を入れると"},
      {"OneDigitDay", "12/5 abc", "from position 7 on; with \"0\" put in",
       "7 桁目から読まれます。4 桁目に\"0\"を入れると"},
      {"CodeOneLetterShort", "<WE>--1-x", "(\"-\"); with \"x\" put in at position 4",
       "(「-」)から読まれます。4 桁目に\"x\"を入れると"},
      {"WeekDigitAfterEveryWeek", "<MON>--1-x", "a two-letter code; with \"N\" changed",
       "コードの後だけです。4 桁目の\"N\"を"},
      {"RuleOneDigitDay", "</5> abc", "starts after them; with \"0\" put in",
       "その後から始まります。3 桁目に\"0\"を入れると"},
      {"TextOneEarly", "<MOx>--1" + source, "is not shown; with \"-\" put in at position 9",
       "は表示されません。9 桁目に\"-\"を入れると"},
  };
  for (const auto& c : cases) {
    for (bool japanese : {false, true}) {
      memory_file_system fs;
      fs.add_file("xch_temp.txt", crlf({"ch 0 0 1 0 \"$1995/12 21111113"}));
      fs.add_directory("data");
      fs.add_file("data\\kv_myhdy.dat", crlf({c.line}));
      std::vector<std::string> args = {"data"};
      // The option goes in front of the directory: --lang ja data.
      if (japanese) args.insert(args.begin(), {"--lang", "ja"});
      check_outcome o = check_on(fs, args);
      // The expected Japanese is UTF-8, so the report has to be converted before the search;
      // unconverted, the fragments would not match.
      if (japanese) o.out = sjis_to_utf8(o.out);  // the report in Shift_JIS, as a console has it
      std::string told = japanese ? c.japanese : c.english;
      EXPECT_EQ(o.lines_with({"data\\kv_myhdy.dat:1: ", told}).size(), 1u) << c.name << "\n"
                                                                           << o.out;
    }
  }
}

// Makes one test per row, such as Cases/Findings.AreReportedOnTheirLine/YearBecomesYear. gtest
// takes only letters, digits and underscores in such a name and wants none twice, so the rows'
// names have to keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, Findings, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvcal
