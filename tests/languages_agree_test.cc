// kvcheck says the same in Japanese as in English: for every end-to-end fixture and the examples
// of slips, the two reports have the same lines, each naming the same file and line, quoting the
// same record and at the same level, and every number of the English (a line, a position, a day,
// a pen, a year; a month's name taken as its number) stands in the Japanese as often.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "check/check_run.h"
#include "check/finding.h"
#include "platform/disk_file_system.h"
#include "platform/messages.h"
#include "tests/e2e_fixtures.h"

namespace kvcal {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> report_lines(const fs::path& dir, std::vector<std::string> args,
                                      local_date today, const char* language) {
  args.insert(args.begin(), {"--lang", language});
  disk_file_system disk(dir.string());
  std::ostringstream out, errors;
  auto same = [](std::string_view s) { return std::string(s); };
  check_run(args, today, disk, out, errors, {same, same});
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The numbers of a line, each counted: runs of ASCII digits, and in the English the months'
// names as their numbers.
std::map<std::string, int> numbers(std::string line, bool english) {
  static const char* const months[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
  if (english) {
    for (int m = 0; m < 12; ++m) {
      const std::string name = months[m];
      std::string number(1, ' ');
      number.append(std::to_string(m + 1)).push_back(' ');
      std::string replaced;
      std::size_t from = 0;
      for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, from)) {
        replaced.append(line, from, at - from).append(number);
        from = at + name.size();
      }
      line = replaced.append(line, from, std::string::npos);
    }
  }
  std::map<std::string, int> found;
  std::string run;
  for (char c : line + " ") {
    if (c >= '0' && c <= '9') {
      run += c;
    } else if (!run.empty()) {
      ++found[run];
      run.clear();
    }
  }
  return found;
}

// "file:line: level: message | record": the part before the level, the level, the record.
struct parts {
  std::string where, level, message, record;
};
parts parts_of(const std::string& line, const std::string& level_word) {
  parts p;
  std::size_t at = line.find(": " + level_word + ": ");
  if (at == std::string::npos) return p;
  p.where = line.substr(0, at);
  p.level = level_word;
  std::size_t message = at + level_word.size() + 4;
  std::size_t bar = line.find(" | ", message);
  p.message = line.substr(message, bar == std::string::npos ? std::string::npos : bar - message);
  if (bar != std::string::npos) p.record = line.substr(bar + 3);
  return p;
}

void expect_same_findings(const fs::path& dir, const std::vector<std::string>& args,
                          local_date today, const std::string& name) {
  std::vector<std::string> en = report_lines(dir, args, today, "en");
  std::vector<std::string> ja = report_lines(dir, args, today, "ja");
  ASSERT_EQ(en.size(), ja.size()) << name;
  int findings = 0;
  for (std::size_t i = 0; i < en.size(); ++i) {
    for (int l = 0; l < 4; ++l) {
      auto lvl = static_cast<level>(l);
      parts e = parts_of(en[i], level_class(lvl));
      if (e.level.empty()) continue;
      set_message_language(message_language::japanese_sjis);
      std::string word = level_name(lvl);
      set_message_language(message_language::english);
      parts j = parts_of(ja[i], word);
      ++findings;
      EXPECT_EQ(j.where, e.where) << name << ": " << en[i] << "\n" << ja[i];
      EXPECT_EQ(j.record, e.record) << name << ": " << en[i] << "\n" << ja[i];
    }
    std::map<std::string, int> in_english = numbers(en[i], true),
                               in_japanese = numbers(ja[i], false);
    for (const auto& [number, count] : in_english) {
      EXPECT_GE(in_japanese[number], count) << name << ": " << number << " is not in the Japanese\n"
                                            << en[i] << "\n"
                                            << ja[i];
    }
  }
  EXPECT_GT(findings, 0) << name;
}

class SameInJapanese : public ::testing::TestWithParam<std::string> {};

TEST_P(SameInJapanese, EveryFindingNamesWhatTheEnglishNames) {
  fixture_case c = read_case(fixtures_dir() / GetParam() / "case");
  for (const std::string& a : c.args) {
    if (a.rfind("-", 0) == 0 || a == "/?") GTEST_SKIP() << "a case of kvcal's own options";
  }
  expect_same_findings(fixture_input(GetParam(), c), c.args, c.today, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SameInJapanese, ::testing::ValuesIn(fixture_names()),
                         [](const auto& info) { return fixture_test_name(info.param); });

TEST(SameInJapanese, TheExamplesOfSlips) {
  expect_same_findings(project_dir() / "examples" / "kvcheck-slips", {"data"}, {2027, 1, 10},
                       "kvcheck-slips");
  expect_same_findings(project_dir() / "examples" / "calendar", {"data", "--month", "2026/05"},
                       {2026, 5, 10}, "calendar");
}

}  // namespace
}  // namespace kvcal
