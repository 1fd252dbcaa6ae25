// Byte-exact end-to-end cases: each folder under tests/e2e (see tests/e2e_fixtures.h) run on a
// copy of its working directory on the real disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "almanac/month_almanac.h"
#include "app/run.h"
#include "platform/disk_file_system.h"
#include "platform/stream_console.h"
#include "tests/e2e_fixtures.h"
#include "tests/source_tree.h"

namespace kvcal {
namespace {

namespace fs = std::filesystem;

class EndToEnd : public ::testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, GivesTheExpectedBytes) {
  fs::path dir = fixtures_dir() / GetParam();
  fs::path work = scratch_dir("kvcal_e2e_" + GetParam());
  fs::remove_all(work);
  fs::create_directories(work);
  fixture_case c = read_case(dir / "case");
  fs::path in = fixture_input(GetParam(), c);
  if (fs::exists(in)) fs::copy(in, work, fs::copy_options::recursive);

  disk_file_system disk(work.string());
  std::ostringstream console, errors;
  stream_console out(console), err(errors);
  int status = run(c.args, c.today, disk, out, err);

  if (std::getenv("KVCAL_BLESS")) {  // writes what the run gave as the expected bytes, for review
    std::ofstream(dir / "console", std::ios::binary) << console.str();
    if (auto out = slurp(work / "temp.txt"); out && !fs::exists(in / "temp.txt")) {
      std::ofstream(dir / "temp.txt", std::ios::binary) << *out;
    }
  }
  EXPECT_EQ(status, c.status) << errors.str();
  EXPECT_EQ(console.str(), slurp(dir / "console").value_or("")) << "console";
  // Without an expected output, whatever temp.txt the host had must be left as it was.
  std::optional<std::filesystem::path> expected = expected_output(dir, c);
  std::optional<std::string> want = expected ? slurp(*expected) : std::nullopt;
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
                         [](const auto& info) { return fixture_test_name(info.param); });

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

// 春分の日 and 秋分の日 as the shipped year files publish them, 2000 to 2050, are the days the
// almanac computes for the rule lines of kv_holdy.dat (the second solar term of March and of
// September).
TEST(Examples, TheComputedEquinoxesAreThePublishedOnes) {
  const std::string spring = "\x8F\x74\x95\xAA\x82\xCC\x93\xFA";  // 春分の日
  const std::string autumn = "\x8F\x48\x95\xAA\x82\xCC\x93\xFA";  // 秋分の日
  for (int year = 2000; year <= 2050; ++year) {
    std::string name = "kv_holdy." + std::to_string(year - 1900);
    std::optional<std::string> file = slurp(project_dir() / "examples/data-jp" / name);
    ASSERT_TRUE(file.has_value()) << name;
    for (int month : {3, 9}) {
      std::string line = (month == 3 ? "03/" : "09/") +
                         std::to_string(almanac::solar_term_day(year, month, 1)) + " " +
                         (month == 3 ? spring : autumn) + "\r\n";
      EXPECT_NE(file->find(line), std::string::npos) << name << ": " << line;
    }
  }
}

}  // namespace
}  // namespace kvcal
