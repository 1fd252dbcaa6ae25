#include "app/run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/memory_file_system.h"

namespace kvcal {
namespace {

TEST(DataPathOf, AppendsOneBackslash) {
  struct {
    const char* name;
    std::string arg;
    std::string want;
  } cases[] = {
      {"without backslash", "C:\\DATA", "C:\\DATA\\"},
      {"with backslash", "C:\\DATA\\", "C:\\DATA\\"},
      {"empty is the root", "", "\\"},
      {"Shift_JIS trail byte counts", "\x95\x5C", "\x95\x5C"},
      {"forward slash gets one", "data/", "data/\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(data_path_of(c.arg), c.want) << c.name;
}

struct run_result {
  int status;
  std::string console;
  std::string errors;
};

run_result run_on(memory_file_system& fs, std::vector<std::string> args = {}) {
  std::ostringstream console, errors;
  int status = run(args, {1995, 12, 20}, fs, console, errors);
  return {status, console.str(), errors.str()};
}

TEST(Run, ExitStatusesAndWhatIsTouched) {
  struct {
    const char* name;
    const char* exchange;  // null: no exchange file
    int status;
    const char* console;
    bool output;
  } cases[] = {
      {"calendar", "ch \"$1995/12 21111113\r\n", run_done, "end", true},
      {"this month", "ch \"$t/21111113\r\n", run_done, "end", true},
      {"negative year goes on", "ch \"$-5/12 21111113\r\n", run_done, "end", true},
      {"no exchange file", nullptr, run_no_exchange, "miss!\n", false},
      {"no specification", "lc 1\r\n", run_no_month, "", false},
      {"year 0", "ch \"$00/12 21111113\r\n", run_no_month, "", false},
      {"later abc", "ch \"$1995/12 21111113\r\nch \"$abc\r\n", run_no_month, "", false},
  };
  for (const auto& c : cases) {
    memory_file_system fs;
    if (c.exchange) fs.add_file("xch_temp.txt", c.exchange);
    run_result r = run_on(fs);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.console, c.console) << c.name;
    EXPECT_EQ(fs.find("temp.txt") != nullptr, c.output) << c.name;
    bool quiet = c.status == run_done || c.status == run_no_month;
    EXPECT_EQ(r.errors.empty(), quiet) << c.name << ": " << r.errors;
  }
}

TEST(Run, FileFailuresAreOneLineAndNoEnd) {
  memory_file_system fs;
  fs.add_file("xch_temp.txt", "ch \"$1995/12 21111113\r\n");
  fs.add_directory("temp.txt");
  run_result r = run_on(fs, {"C:\\DATA"});
  EXPECT_EQ(r.status, run_file_failure);
  EXPECT_EQ(r.console, "");
  EXPECT_EQ(r.errors, "kvcal: temp.txt: Is a directory\n");
}

TEST(Run, ExchangeFileReadWhole) {
  memory_file_system fs;
  fs.add_file("Xch_Temp.Txt",
              "hq\r\nch 0 0 \"$1995/12 21111113\r\nch \"\\y\r\ncn1\r\nch \"!d05\r\n");
  run_result r = run_on(fs, {"data"});
  ASSERT_EQ(r.status, run_done);
  EXPECT_EQ(*fs.find("temp.txt"),
            "hd\r\ncn0\r\nch 0 0 \"12\r\ncn0\r\nch \"1995\r\ncn1\r\nch \" 1\r\n");
}

}  // namespace
}  // namespace kvcal
