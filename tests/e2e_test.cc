// Byte-exact end-to-end cases. Each folder under tests/e2e holds:
//   in/       the working directory as the host leaves it (or "from DIR" in case: a project
//             folder such as an example, run in place of in/),
//   case      "today YYYY-MM-DD", "arg TEXT" (absent: no argument), "status N",
//   temp.txt  the output the host must find (absent: none may be written, and a temp.txt already
//             in the working directory must stay as it was),
//   console   what the run prints.
// The run works on a copy of the working directory on the real disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/run.h"
#include "platform/disk_file_system.h"
#include "tests/source_tree.h"

namespace kvcal {
namespace {

namespace fs = std::filesystem;

struct fixture_case {
  std::string from;  // a folder of the project to run in, in place of in/
  local_date today;
  std::vector<std::string> args;
  int status = 0;
};

fixture_case read_case(const fs::path& file) {
  fixture_case c;
  std::istringstream in(slurp(file).value_or(""));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("today ", 0) == 0) {
      std::sscanf(line.c_str() + 6, "%d-%d-%d", &c.today.year, &c.today.month, &c.today.day);
    } else if (line.rfind("arg", 0) == 0) {
      c.args.push_back(line.size() > 4 ? line.substr(4) : "");
    } else if (line.rfind("from ", 0) == 0) {
      c.from = line.substr(5);
    } else if (line.rfind("status ", 0) == 0) {
      c.status = std::stoi(line.substr(7));
    }
  }
  return c;
}

std::vector<std::string> fixture_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fixtures_dir())) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class EndToEnd : public ::testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, GivesTheExpectedBytes) {
  fs::path dir = fixtures_dir() / GetParam();
  fs::path work =
      fs::temp_directory_path() / ("kvcal_e2e_" + std::to_string(process_id()) + "_" + GetParam());
  fs::remove_all(work);
  fs::create_directories(work);
  fixture_case c = read_case(dir / "case");
  fs::path in = c.from.empty() ? dir / "in" : project_dir() / c.from;
  if (fs::exists(in)) fs::copy(in, work, fs::copy_options::recursive);

  disk_file_system disk(work.string());
  std::ostringstream console, errors;
  int status = run(c.args, c.today, disk, console, errors);

  if (std::getenv("KVCAL_BLESS")) {  // writes what the run gave as the expected bytes, for review
    std::ofstream(dir / "console", std::ios::binary) << console.str();
    if (auto out = slurp(work / "temp.txt"); out && !fs::exists(in / "temp.txt")) {
      std::ofstream(dir / "temp.txt", std::ios::binary) << *out;
    }
  }
  EXPECT_EQ(status, c.status) << errors.str();
  EXPECT_EQ(console.str(), slurp(dir / "console").value_or("")) << "console";
  // Without an expected output, whatever temp.txt the host had must be left as it was.
  std::optional<std::string> want = slurp(dir / "temp.txt");
  if (!want) want = slurp(in / "temp.txt");
  std::optional<std::string> got = slurp(work / "temp.txt");
  if (!want) {
    EXPECT_FALSE(got.has_value()) << "temp.txt written where none may be";
    EXPECT_EQ(fs::directory_iterator(work) == fs::directory_iterator(), !fs::exists(in))
        << "nothing else left behind";
  } else {
    ASSERT_TRUE(got.has_value()) << "no temp.txt";
    EXPECT_EQ(*got, *want) << "temp.txt";
  }
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EndToEnd, ::testing::ValuesIn(fixture_names()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// The bundled calendar draws any month with Japan's holidays: its holidays files are those of
// examples/data-jp, every one and unchanged.
TEST(Examples, TheCalendarHoldsJapansHolidays) {
  fs::path examples = project_dir() / "examples";
  auto holidays_files = [](const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("kv_holdy.", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  std::vector<std::string> names = holidays_files(examples / "data-jp");
  ASSERT_EQ(names.size(), 52u);
  EXPECT_EQ(holidays_files(examples / "calendar/data"), names);
  for (const std::string& name : names) {
    EXPECT_EQ(slurp(examples / "calendar/data" / name), slurp(examples / "data-jp" / name)) << name;
  }
}

}  // namespace
}  // namespace kvcal
