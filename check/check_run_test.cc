// kvcheck's command line, exit statuses and files: what it reads, what it writes (the page of
// --html only, never temp.txt), and the conversion of its texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "check/check_test_util.h"
#include "check/text_conversion.h"
#include "platform/disk_file_system.h"
#include "tests/source_tree.h"

namespace kvcal {
namespace {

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

const status_case statuses[] = {
    {"Clean", {"data"}, 0, "kvcheck: December 1995 (the month the drawing asks for)"},
    {"MonthAskedFor",
     {"--month", "2027/01", "data"},
     0,
     "kvcheck: January 2027 (as asked for with --month)"},
    {"Help", {"--help"}, 0, "usage: kvcheck [--month YYYY/MM] [--html FILE]"},
    {"UnknownOption", {"--colour", "data"}, 2, "kvcheck: unknown option --colour"},
    {"MonthWithoutValue", {"data", "--month"}, 2, "kvcheck: --month needs a value"},
    {"MonthOutOfRange",
     {"--month", "2027/13"},
     2,
     "kvcheck: --month takes YYYY/MM, not \"2027/13\""},
    {"MonthInOtherForm", {"--month", "27/1"}, 2, "kvcheck: --month takes YYYY/MM"},
    {"TwoDataDirectories", {"data", "other"}, 2, "kvcheck: one data directory only"},
    {"MissingDataDirectory", {"nowhere"}, 1, "kvcheck: December 1995"},
};

class Statuses : public ::testing::TestWithParam<status_case> {};

TEST_P(Statuses, AreDocumented) {
  const status_case& c = GetParam();
  memory_file_system fs = december_1995();
  check_outcome o = check_on(fs, c.args);
  EXPECT_EQ(o.status, c.status) << o.out << o.errors;
  const std::string& said = c.status == 2 ? o.errors : o.out;
  EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
  EXPECT_EQ(fs.find("temp.txt"), nullptr);
  EXPECT_EQ(fs.file_count(), 2u) << "kvcheck wrote a file";
}

INSTANTIATE_TEST_SUITE_P(Cases, Statuses, ::testing::ValuesIn(statuses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckRun, UnreadableDataFileIsStatus3WithItsReason) {
  memory_file_system fs = december_1995();
  fs.add_directory("data\\kv_myhdy.dat");
  check_outcome o = check_on(fs, {"data"});
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.lines_with({"data\\kv_myhdy.dat: error: cannot be read: Is a directory"}).size(), 1u)
      << o.out;
  EXPECT_EQ(o.lines_with({"kvcheck: 1 error, "}).size(), 1u) << o.out;
}

TEST(CheckRun, UnreadableDrawingIsStatus3) {
  memory_file_system fs;
  fs.add_directory("xch_temp.txt");
  check_outcome o = check_on(fs, {});
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.lines_with({"xch_temp.txt: error: cannot be read: Is a directory"}).size(), 1u)
      << o.out;
}

TEST(CheckRun, WithoutDrawingShowsThisMonth) {
  memory_file_system fs;
  check_outcome o = check_on(fs, {}, {2027, 2, 14});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out.rfind("kvcheck: February 2027 (this month, as the drawing asks for none)", 0), 0u)
      << o.out;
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
  EXPECT_NE(page->find("\x93\x56\x8D\x63"), std::string::npos)
      << "texts as the converter gives them";
  EXPECT_EQ(page->find("<script"), std::string::npos);
  EXPECT_EQ(page->find("http"), std::string::npos) << "nothing fetched";
  EXPECT_EQ(fs.file_count(), 3u);
}

TEST(CheckRun, PageThatCannotBeWrittenIsStatus3) {
  memory_file_system fs = december_1995();
  fs.add_directory("month.html");
  check_outcome o = check_on(fs, {"--html", "month.html", "data"});
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.errors, "kvcheck: month.html: Is a directory\n");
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
  fs::remove_all(work);
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_EQ(o.lines_with({"CalData\\: note: found as CALDATA"}).size(), 1u) << o.out;
  EXPECT_EQ(o.lines_with({"CalData\\KV_HOLDY.DAT: note: found as KV_HOLDY.DAT"}).size(), 1u)
      << o.out;
  EXPECT_EQ(o.lines_with({"CalData\\KV_HOLDY.DAT:1: note: the 23rd: holiday \"x\""}).size(), 1u)
      << o.out;
}

struct conversion_case {
  const char* name;
  std::string sjis, utf8;
};

const conversion_case conversions[] = {
    {"Ascii", "12/24 x", "12/24 x"},
    {"Kanji", "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},  // 日本
    {"HalfWidthKana", "\xB1", "\xEF\xBD\xB1"},                  // ｱ
    {"FullWidthYen", "\x81\x8F", "\xEF\xBF\xA5"},               // ￥
    {"SecondByteBackslash", "\x95\x5C", "\xE8\xA1\xA8"},        // 表
};

class Conversions : public ::testing::TestWithParam<conversion_case> {};

TEST_P(Conversions, GiveUtf8) {
  EXPECT_EQ(sjis_to_utf8(GetParam().sjis), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Cases, Conversions, ::testing::ValuesIn(conversions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvcal
