// kvcheck's command line, exit statuses and files: what it reads, what it writes (the page of
// --html only, never temp.txt), and the conversion of its texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "almanac/month_almanac.h"
#include "calendar/month_grid.h"
#include "check/check_test_util.h"
#include "check/data_files_check.h"
#include "check/html_report.h"
#include "check/text_conversion.h"
#include "platform/disk_file_system.h"
#include "tests/source_tree.h"
#include "tests/support/counting_files.h"
#include "tests/support/refusing_console.h"

namespace kvcal {
namespace {

// The common starting point: a drawing that asks for December 1995 and one holidays file, which
// together give a run with status 0. Tests count on exactly two files here, directories not being
// counted, so a file added to this set changes their expected file_count.
memory_file_system december_1995() {
  memory_file_system fs;
  fs.add_file("xch_temp.txt", "ch 0 0 1 0 \"$1995/12 21111113\r\nch 0 0 1 0 \"!d05\r\n");
  fs.add_directory("data");
  fs.add_file("data\\kv_holdy.dat", "12/23 \x93\x56\x8D\x63\r\n");
  return fs;
}

struct status_case {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* said;  // on standard error, or at the start of the report
};

// Arguments are taken from left to right and the first one not understood ends the parse, so
// "--colour -h" is an error although help follows. Of several questions the first is answered.
// "27/1" fails for its two-digit year, while "0027/01" has the four digits needed and means year
// 27; "32768/01" has an acceptable length and fails only on its value.
const status_case statuses[] = {
    {"Clean", {"data"}, 0, "kvcheck: December 1995 (the month the drawing asks for)"},
    {"MonthAskedFor",
     {"--month", "2027/01", "data"},
     0,
     "kvcheck: January 2027 (as asked for with --month)"},
    {"Help", {"--help"}, 0, "usage: kvcheck [--month YYYY/MM] [--html FILE]"},
    {"SlashQuestionMark", {"/?"}, 0, "usage: kvcheck [--month YYYY/MM] [--html FILE]"},
    {"DashH", {"-h"}, 0, "usage: kvcheck [--month YYYY/MM] [--html FILE]"},
    {"HelpAfterADataDirectory", {"data", "-h"}, 0, "usage: kvcheck"},
    {"Version", {"--version"}, 0, "kvcheck " KVCAL_VERSION "\n"},
    {"HelpBeforeVersion", {"-h", "--version"}, 0, "usage: kvcheck"},
    {"HelpWithAWrongOption", {"--colour", "-h"}, 2, "kvcheck: unknown option --colour"},
    {"UnknownOption", {"--colour", "data"}, 2, "kvcheck: unknown option --colour"},
    {"MonthWithoutValue", {"data", "--month"}, 2, "kvcheck: --month needs a value"},
    {"MonthOutOfRange", {"--month", "2027/13"}, 2, "kvcheck: --month takes YYYY/MM"},
    {"MonthInOtherForm", {"--month", "27/1"}, 2, "kvcheck: --month takes YYYY/MM"},
    {"YearZero", {"--month", "0000/01"}, 2, "kvcheck: --month takes YYYY/MM"},
    {"YearPastTheLast", {"--month", "32768/01"}, 2, "kvcheck: --month takes YYYY/MM"},
    {"LastYear", {"--month", "32767/12"}, 0, "kvcheck: December 32767"},
    {"YearOfTheFirstCentury", {"--month", "0027/01"}, 0, "kvcheck: January 27 "},
    {"NegativeYear", {"--month", "-5/12"}, 0, "kvcheck: December -5 "},
    {"NegativeYearZero", {"--month", "-0/12"}, 2, "kvcheck: --month takes YYYY/MM"},
    {"TwoDataDirectories", {"data", "other"}, 2, "kvcheck: one data directory only"},
    {"MissingDataDirectory", {"nowhere"}, 1, "kvcheck: December 1995"},
};

// Each case shows by its name in the test's lines.
void PrintTo(const status_case& c, std::ostream* os) {
  *os << c.name;
}

class Statuses : public ::testing::TestWithParam<status_case> {};

TEST_P(Statuses, AreDocumented) {
  const status_case& c = GetParam();
  // A new file system for each case, so the file count below can only reflect this run.
  memory_file_system fs = december_1995();
  check_outcome o = check_on(fs, c.args);
  EXPECT_EQ(o.status, c.status) << o.out << o.errors;
  // A command line that is refused speaks on standard error alone; help, version and report go to
  // standard output, also when the report has warnings.
  const std::string& said = c.status == 2 ? o.errors : o.out;
  // rfind from position 0 can match only at the start, so this is a prefix test; the rest of the
  // report is left open.
  EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
  EXPECT_EQ(fs.find("temp.txt"), nullptr);
  // No case asks for --html, so the two files of the fixture must still be the only ones.
  EXPECT_EQ(fs.file_count(), 2u) << "kvcheck wrote a file";
}

// The case name becomes part of the test name, which googletest restricts to letters, digits and
// underscores and which must be unique; hence the names without spaces in this table.
INSTANTIATE_TEST_SUITE_P(Cases, Statuses, ::testing::ValuesIn(statuses),
                         [](const auto& info) { return std::string(info.param.name); });

// A data file is read as kvcal reads it: one that is there but cannot be read fails both
// programs (kvcheck says why, status 3); one that is no file is skipped by kvcal, and kvcheck
// warns.
TEST(CheckRun, DataFilesAreReadAsKvcalReadsThem) {
  struct {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Each changes the
    // December 1995 files, so the run differs from a status 0 run in one entry only.
    void (*setup)(memory_file_system&);
    int status;
    const char* said;
  } cases[] = {
      {"no access",
       [](memory_file_system& fs) { fs.add_unreadable("data\\kv_myhdy.dat", "Permission denied"); },
       3, "data\\kv_myhdy.dat: error: cannot be read: Permission denied"},
      {"a directory", [](memory_file_system& fs) { fs.add_directory("data\\kv_myhdy.dat"); }, 1,
       "data\\kv_myhdy.dat: warning: Is a directory: kvcal skips it as if it were not there"},
      {"the next year's holidays, read for the month after",
       [](memory_file_system& fs) { fs.add_unreadable("data\\kv_holdy.96", "Permission denied"); },
       3,
       "error: the holidays of the months before and after: data\\kv_holdy.96: Permission denied; "
       "kvcal stops there too"},
  };
  for (const auto& c : cases) {
    memory_file_system fs = december_1995();
    c.setup(fs);
    check_outcome o = check_on(fs, {"data"});
    EXPECT_EQ(o.status, c.status) << c.name;
    // Exactly one line, although run_check reads the data files twice: the first pass, which fills
    // the month, discards its findings, and only the pass for section 2 reports them. The .96 file
    // is told by a different step, the reading of the neighbouring months, as January 1996 follows
    // the drawing's month.
    EXPECT_EQ(o.lines_with({c.said}).size(), 1u) << c.name << "\n" << o.out;
  }
}

// A run's status says whether every data file that is there could be read, and each one that
// could not is told as one error.
TEST(CheckRun, StatusSaysWhetherEveryDataFileThereWasRead) {
  struct {
    const char* name;
    void (*setup)(memory_file_system&);
    bool read;
  } cases[] = {
      {"holidays only", [](memory_file_system&) {}, true},
      {"no data files", [](memory_file_system& fs) { fs = memory_file_system(); }, true},
      {"a directory is skipped",
       [](memory_file_system& fs) { fs.add_directory("data\\kv_myhdy.dat"); }, true},
      {"holidays",
       [](memory_file_system& fs) { fs.add_unreadable("data\\kv_holdy.dat", "Permission denied"); },
       false},
      {"the year's holidays",
       [](memory_file_system& fs) { fs.add_unreadable("data\\kv_holdy.95", "Permission denied"); },
       false},
      {"topics",
       [](memory_file_system& fs) { fs.add_unreadable("data\\kv_tpics.95", "Permission denied"); },
       false},
      {"events",
       [](memory_file_system& fs) { fs.add_unreadable("data\\kv_myhdy.dat", "Permission denied"); },
       false},
  };
  for (const auto& c : cases) {
    memory_file_system fs = december_1995();
    c.setup(fs);
    check_outcome o = check_on(fs, {"data"});
    EXPECT_EQ(o.status == check_unreadable, !c.read) << c.name;
    EXPECT_EQ(o.lines_with({": error: "}).size(), c.read ? 0u : 1u) << c.name << "\n" << o.out;
  }
}

// kvcheck reads the files as kvcal's run reads them: each data file opened once (the months
// beside's holidays files with the target month's), and the drawing twice, for its month search
// and for its records.
TEST(CheckRun, OpensEachFileAsTheRunDoes) {
  struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"the drawing's month", {"data"}},
      {"a month asked for", {"--month", "1996/01", "data"}},
      {"with a page", {"--html", "page.html", "data"}},
  };
  for (const auto& c : cases) {
    counting_files fs;
    fs.add_file("xch_temp.txt", "ch 0 0 1 0 \"$1995/12 21111113\r\nch 0 0 1 0 \"!d05\r\n");
    fs.add_directory("data");
    for (const char* name : {"kv_holdy.dat", "kv_holdy.95", "kv_holdy.96", "kv_tpics.95",
                             "kv_tpics.96", "kv_myhdy.dat"}) {
      fs.add_file(std::string("data\\") + name, "12/23 x\r\n01/15 y\r\n");
    }
    check_outcome o = check_on(fs, c.args);
    ASSERT_EQ(o.status, check_clean) << c.name << "\n" << o.out << o.errors;
    EXPECT_EQ(fs.opens["xch_temp.txt"], 2) << c.name;
    EXPECT_EQ(fs.opens["data\\kv_holdy.95"], 1) << c.name;
    EXPECT_EQ(fs.opens["data\\kv_holdy.96"], 1) << c.name;
    for (const auto& [path, n] : fs.opens) {
      if (path != "xch_temp.txt") {
        EXPECT_EQ(n, 1) << c.name << ": " << path;
      }
    }
  }
}

// A directory in the place of the drawing counts as an unreadable drawing and gives status 3,
// unlike a directory in the place of a data file, which is skipped with a warning and status 1.
TEST(CheckRun, UnreadableDrawingIsStatus3) {
  memory_file_system fs;
  fs.add_directory("xch_temp.txt");
  check_outcome o = check_on(fs, {});
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.lines_with({"xch_temp.txt: error: cannot be read: Is a directory"}).size(), 1u)
      << o.out;
}

// The month's sky is worked out once a run, whatever asks for it: the month view, the almanac's
// placeholders (filled or empty, of days and of grid cells) and the solar-term rules.
TEST(CheckRun, WorksOutTheMonthsSkyOnce) {
  memory_file_system fs;
  std::string drawing = "ch 0 0 1 0 \"$1995/12 21111113\r\n";
  for (const char* letter : {"r", "s", "k", "o"}) {
    for (int d = 1; d <= 31; ++d)
      drawing += "ch 0 0 1 0 \"" + std::string(letter) + std::to_string(d) + "\r\n";
    drawing += "ch 0 0 1 0 \"" + std::string(letter) + "d24\r\n";
  }
  fs.add_file("xch_temp.txt", drawing);
  fs.add_directory("data");
  fs.add_file("data\\kv_myhdy.dat", "<SEx>--0-a\r\n<SEx>--1-b\r\n");
  long before = almanac::months_worked_out;
  check_outcome o = check_on(fs, {"data"});
  EXPECT_EQ(almanac::months_worked_out - before, 1) << o.out;
  EXPECT_EQ(o.lines_with({"kv_myhdy.dat:2: note: the second solar term"}).size(), 1u) << o.out;
}

TEST(CheckRun, WithoutDrawingShowsThisMonth) {
  memory_file_system fs;
  // The date is passed in so that the month shown does not depend on the day the test runs. The
  // missing drawing is itself a warning, hence status 1.
  check_outcome o = check_on(fs, {}, {2027, 2, 14});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out.rfind("kvcheck: February 2027 (this month, as the drawing asks for none)", 0), 0u)
      << o.out;
  // February 2027 begins on a Monday (1), so its last day falls on (1 + 27) % 7 = 0, a Sunday.
  EXPECT_EQ(o.lines_with({"28 Sun"}).size(), 1u) << o.out;
  EXPECT_EQ(fs.file_count(), 0u);
}

TEST(CheckRun, PageIsTheOnlyFileWritten) {
  memory_file_system fs = december_1995();
  check_outcome o = check_on(fs, {"--html", "month.html", "data"});
  EXPECT_EQ(o.status, 0) << o.errors;
  const std::string* page = fs.find("month.html");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page->find("<h1>December 1995</h1>"), std::string::npos);
  // The holiday's bytes from the fixture must arrive unchanged, as the converter used here passes
  // them through; real conversion to UTF-8 is tested by Conversions below.
  EXPECT_NE(page->find("\x93\x56\x8D\x63"), std::string::npos)
      << "texts as the converter gives them";
  EXPECT_EQ(page->find("<script"), std::string::npos);
  EXPECT_EQ(page->find("http"), std::string::npos) << "nothing fetched";
  // The drawing, the holidays file and the page.
  EXPECT_EQ(fs.file_count(), 3u);
}

// The small calendars of the months beside show every week of their grids: January 2028 starts
// on a Saturday and needs all six rows, as the month after December 2027 and the month before
// February 2028.
TEST(CheckRun, SmallCalendarsShowEveryWeek) {
  for (const char* spec : {"$2027/12 21111113", "$2028/2 21111113"}) {
    memory_file_system fs;
    fs.add_file("xch_temp.txt", std::string("ch 0 0 1 0 \"") + spec + "\r\n");
    check_outcome o = check_on(fs, {"--html", "month.html"});
    const std::string* page = fs.find("month.html");
    ASSERT_NE(page, nullptr) << spec << o.errors;
    std::size_t at = page->find("January 2028");
    ASSERT_NE(at, std::string::npos) << spec;
    at = page->rfind("<table class=\"small\">", at);
    std::string table = page->substr(at, page->find("</table>", at) - at);
    std::size_t rows = 0;
    for (std::size_t i = table.find("<tr>"); i != std::string::npos;
         i = table.find("<tr>", i + 1)) {
      ++rows;
    }
    EXPECT_EQ(rows, 7u) << spec << ": the weekdays and six weeks\n" << table;
    EXPECT_NE(table.find(">30</td><td"), std::string::npos) << spec << "\n" << table;
    EXPECT_NE(table.find(">31</td>"), std::string::npos) << spec << "\n" << table;
  }
}

// The page goes only where no file of a run stands: the drawing, kvcal's output and the data
// files are refused as DOS names them (status 2), as is a folder; a page that cannot be written
// is status 3; none leaves a file.
TEST(CheckRun, PageTargets) {
  struct {
    const char* name;
    std::string page;
    int status;
    const char* errors;
  } cases[] = {
      {"a folder", "pages", 2, "kvcheck: --html pages: refused: Is a directory\n"},
      {"a name ending in a separator", "new\\", 2,
       "kvcheck: --html new\\: refused: names a folder, not a file\n"},
      {"kvcal's output", "temp.txt", 2,
       "kvcheck: --html temp.txt: refused: it names temp.txt, which the page would replace\n"},
      {"kvcal's output in capitals", "TEMP.TXT", 2,
       "kvcheck: --html TEMP.TXT: refused: it names temp.txt, which the page would replace\n"},
      {"the drawing, through a folder", "data\\..\\Xch_Temp.Txt", 2,
       "kvcheck: --html data\\..\\Xch_Temp.Txt: refused: it names xch_temp.txt, which the page "
       "would replace\n"},
      {"a data file", "DATA/KV_HOLDY.DAT", 2,
       "kvcheck: --html DATA/KV_HOLDY.DAT: refused: it names data\\kv_holdy.dat, which the page "
       "would replace\n"},
      {"the holidays of the month after, at a year's turn", "data\\KV_HOLDY.96", 2,
       "kvcheck: --html data\\KV_HOLDY.96: refused: it names data\\kv_holdy.96, which the page "
       "would replace\n"},
      {"the topics of the month", "data\\kv_tpics.95", 2,
       "kvcheck: --html data\\kv_tpics.95: refused: it names data\\kv_tpics.95, which the page "
       "would replace\n"},
  };
  for (const auto& c : cases) {
    // Names are compared, not files looked up: temp.txt, kv_holdy.96 and kv_tpics.95 are refused
    // although the fixture has none of them. The comparison comes after the data files are read
    // but before the sinks begin, which is why standard output stays empty.
    memory_file_system fs = december_1995();
    fs.add_directory("pages");
    check_outcome o = check_on(fs, {"--html", c.page, "data"});
    EXPECT_EQ(o.status, c.status) << c.name;
    EXPECT_EQ(o.errors, c.errors) << c.name;
    EXPECT_EQ(o.out, "") << c.name << ": refused before any report";
    EXPECT_EQ(fs.file_count(), 2u) << c.name;
  }
  memory_file_system full = december_1995();
  // Here the page can be created and fails only while it is written. The message therefore comes
  // from the failure guard around the run and lacks the "--html" of the refusals above, and the
  // part already written must not remain as a file.
  full.set_write_limit(100);
  check_outcome o = check_on(full, {"--html", "month.html", "data"});
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.errors, "kvcheck: month.html: No space left on device\n");
  EXPECT_EQ(full.file_count(), 2u);
}

// An existing file at the page's name is replaced only when it is a page kvcheck wrote (its
// mark in the head); under --month the files of the drawing's month are refused as well as those
// of the month asked for.
TEST(CheckRun, PageOverExistingFiles) {
  const std::string marked = std::string("<!DOCTYPE html>\n<html>\n<head>\n") + page_mark +
                             "\n<title>an older page</title>\n</head>\n<body></body></html>\n";
  const std::string unmarked_reason =
      "refused: it is a file kvcheck did not write (its head has no kvcheck mark), and the page "
      "replaces only its own; name a file that is not there yet, or one of kvcheck's pages\n";
  struct {
    const char* name;
    std::vector<std::string> args;
    std::string there;  // the bytes of page.html before the run, or none
    int status;
    std::string errors;
  } cases[] = {
      {"a page kvcheck wrote", {"--html", "page.html", "data"}, marked, 0, ""},
      {"nothing there", {"--html", "page.html", "data"}, "", 0, ""},
      {"a file of the user's",
       {"--html", "page.html", "data"},
       "my notes\n",
       2,
       "kvcheck: --html page.html: " + unmarked_reason},
      {"the mark after the head",
       {"--html", "page.html", "data"},
       std::string("<html><head></head><body>") + page_mark + "</body></html>",
       2,
       "kvcheck: --html page.html: " + unmarked_reason},
      {"another year's holidays file",
       {"--html", "data\\kv_holdy.140", "data"},
       "",
       2,
       "kvcheck: --html data\\kv_holdy.140: " + unmarked_reason},
      {"the drawing's topics under --month",
       {"--month", "2030/06", "--html", "data\\KV_TPICS.95", "data"},
       "",
       2,
       "kvcheck: --html data\\KV_TPICS.95: refused: it names data\\kv_tpics.95, "
       "which the page would replace\n"},
      {"the next year's holidays of --month",
       {"--month", "2030/12", "--html", "data\\kv_holdy.131", "data"},
       "",
       2,
       "kvcheck: --html data\\kv_holdy.131: refused: it names data\\kv_holdy.131, "
       "which the page would replace\n"},
  };
  for (const auto& c : cases) {
    memory_file_system fs = december_1995();
    fs.add_file("data\\kv_holdy.140", "1/1 x\r\n");
    if (!c.there.empty()) fs.add_file("page.html", c.there);
    check_outcome o = check_on(fs, c.args);
    EXPECT_EQ(o.status, c.status) << c.name;
    EXPECT_EQ(o.errors, c.errors) << c.name;
    const std::string* page = fs.find("page.html");
    if (c.status == 0) {
      ASSERT_NE(page, nullptr) << c.name;
      EXPECT_NE(page->find("<h1>"), std::string::npos) << c.name << ": the new page";
    } else {
      EXPECT_EQ(o.out, "") << c.name << ": refused before any report";
      EXPECT_EQ(page ? *page : "", c.there) << c.name << ": left as it was";
      EXPECT_EQ(*fs.find("data\\kv_holdy.140"), "1/1 x\r\n") << c.name;
    }
  }
}

// A report that cannot be shown fails the run, and its page is not left as a result.
TEST(CheckRun, ReportThatCannotBeShownIsStatus3) {
  memory_file_system fs = december_1995();
  refusing_console refusing;
  std::ostream out(&refusing);
  std::ostringstream errors;
  auto same = [](std::string_view s) { return std::string(s); };
  int status = check_run({"--html", "month.html", "data"}, {1995, 12, 20}, fs, out, errors,
                         {same, same, {}});
  EXPECT_EQ(status, 3);
  EXPECT_EQ(errors.str().rfind("kvcheck: standard output: ", 0), 0u) << errors.str();
  EXPECT_EQ(errors.str().find('\n'), errors.str().size() - 1) << "one line";
  EXPECT_EQ(fs.find("month.html"), nullptr);
}

// On the real disk: the page is written under the name as typed (on POSIX, where another case is
// another name; on Windows the same name, where the user's file without the mark is refused), is
// refused on a hard link to the drawing, replaces a link at that name without writing through
// it, is refused on a pipe, and leaves the user's files named like temporary files alone.
TEST(CheckRun, PageOnTheDisk) {
  namespace fs = std::filesystem;
  fs::path work = scratch_dir("kvcheck_page");
  fs::remove_all(work);
  fs::create_directories(work);
  std::ofstream(work / "xch_temp.txt", std::ios::binary) << "ch 0 0 1 0 \"$1995/12 21111113\r\n";
  std::ofstream(work / "Page.html", std::ios::binary) << "the user's page";
  std::ofstream(work / "victim", std::ios::binary) << "precious";
  std::ofstream(work / "kv123456.tmp", std::ios::binary) << "the user's";
  std::ofstream(work / "KVABCDEF.TMP", std::ios::binary) << "the user's";
  disk_file_system disk(work.string());
  check_outcome upper = check_on(disk, {"--html", "PAGE.HTML"});
  // A second name of the drawing's file, told by the file itself (on Windows by the volume's
  // serial number and the file's index).
  fs::create_hard_link(work / "xch_temp.txt", work / "second.html");
  check_outcome second = check_on(disk, {"--html", "second.html"});
  EXPECT_EQ(second.status, 2);
  EXPECT_EQ(second.errors,
            "kvcheck: --html second.html: refused: it is xch_temp.txt, which the page would "
            "replace\n");
  EXPECT_EQ(slurp(work / "xch_temp.txt"), "ch 0 0 1 0 \"$1995/12 21111113\r\n");
#ifndef _WIN32
  fs::create_symlink(work / "victim", work / "linked.html");
  check_outcome linked = check_on(disk, {"--html", "linked.html"});
  EXPECT_EQ(linked.status, 0) << linked.errors;
  EXPECT_FALSE(fs::is_symlink(work / "linked.html"));
  EXPECT_EQ(slurp(work / "victim"), "precious");
  ASSERT_EQ(mkfifo((work / "pipe.html").c_str(), 0600), 0);
  check_outcome pipe = check_on(disk, {"--html", "pipe.html"});
  EXPECT_EQ(pipe.status, 2);
  EXPECT_EQ(pipe.errors, "kvcheck: --html pipe.html: refused: Not a regular file\n");
  EXPECT_EQ(fs::status(work / "pipe.html").type(), fs::file_type::fifo);
#endif
#ifndef _WIN32
  EXPECT_EQ(upper.status, 0) << upper.errors;
  EXPECT_EQ(slurp(work / "Page.html"), "the user's page") << "another case is another name";
  EXPECT_EQ(slurp(work / "PAGE.HTML")->rfind("<!DOCTYPE html>", 0), 0u);
#else
  EXPECT_EQ(upper.status, 2) << "the user's page under another case, which has no mark";
  EXPECT_EQ(slurp(work / "Page.html"), "the user's page");
  std::ofstream(work / "linked.html", std::ios::binary) << "<head>\n" << page_mark << "\n</head>";
  check_outcome marked = check_on(disk, {"--html", "LINKED.HTML"});
  EXPECT_EQ(marked.status, 0) << marked.errors;
  EXPECT_EQ(slurp(work / "linked.html")->rfind("<!DOCTYPE html>", 0), 0u) << "a page of its own";
#endif
  EXPECT_EQ(slurp(work / "kv123456.tmp"), "the user's");
  EXPECT_EQ(slurp(work / "KVABCDEF.TMP"), "the user's");
  fs::remove_all(work);
}

// On the real disk: names found in another case than typed, the data directory's among them.
TEST(CheckRun, SaysInWhichCaseNamesWereFound) {
  namespace fs = std::filesystem;
  fs::path work = scratch_dir("kvcheck_case");
  fs::remove_all(work);
  fs::create_directories(work / "CALDATA");
  std::ofstream(work / "XCH_TEMP.TXT", std::ios::binary) << "ch 0 0 1 0 \"$1995/12 21111113\r\n";
  std::ofstream(work / "CALDATA" / "KV_HOLDY.DAT", std::ios::binary) << "12/23 x\r\n";
  disk_file_system disk(work.string());
  check_outcome o = check_on(disk, {"CalData"});
  // The outcome already holds the report, so the directory can go before the checks, and no
  // failing check leaves it behind.
  fs::remove_all(work);
  // A name found in another case is only a note, which does not raise the status.
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_EQ(o.lines_with({"CalData\\: note: found as CALDATA"}).size(), 1u) << o.out;
  EXPECT_EQ(o.lines_with({"CalData\\KV_HOLDY.DAT: note: found as KV_HOLDY.DAT"}).size(), 1u)
      << o.out;
  // Shows that the file found under the other name was also read, down to its first line.
  EXPECT_EQ(o.lines_with({"CalData\\KV_HOLDY.DAT:1: note: the 23rd: holiday \"x\""}).size(), 1u)
      << o.out;
}

struct conversion_case {
  const char* name;
  std::string sjis, utf8;
};

// Two-byte characters may have a second byte in the ASCII range, such as 0x7B or 0x5C, which must
// be consumed with its lead byte: taken alone, 0x5C would come out as a backslash. Half-width kana
// are single bytes that grow to three: 0xB1 is U+FF71, in UTF-8 EF BD B1.
const conversion_case conversions[] = {
    {"Ascii", "12/24 x", "12/24 x"},
    {"Kanji", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},  // 日本
    {"HalfWidthKana", "\xB1", "\xEF\xBD\xB1"},                  // ｱ
    {"FullWidthYen", "\x81\x8F", "\xEF\xBF\xA5"},               // ￥
    {"SecondByteBackslash", "\x95\x5C", "\xE8\xA1\xA8"},        // 表
};

// Each case shows by its name in the test's lines.
void PrintTo(const conversion_case& c, std::ostream* os) {
  *os << c.name;
}

class Conversions : public ::testing::TestWithParam<conversion_case> {};

TEST_P(Conversions, GiveUtf8) {
  EXPECT_EQ(sjis_to_utf8(GetParam().sjis), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Cases, Conversions, ::testing::ValuesIn(conversions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvcal
