// The end-to-end fixtures under tests/e2e, read for everything that runs them: the tests here, and
// through tests/fixture_facts.cc the CMake test of the real program and the DOS script. Each
// folder holds:
//   in/       the working directory as the host leaves it (or "from DIR" in case: a project
//             folder such as an example, run in place of in/),
//   case      "today YYYY-MM-DD", "arg TEXT" lines in order (a bare "arg" is an empty argument;
//             none: no argument), "status N", "doubt" (the data folder is not there: the
//             programs but DOS say so in a line on standard error),
//   temp.txt  the output the host must find (absent: the working directory's own temp.txt, which
//             must stay as it was, or none may be written),
//   console   what the run prints.
#ifndef KVCAL_TESTS_E2E_FIXTURES_H_
#define KVCAL_TESTS_E2E_FIXTURES_H_

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/source_tree.h"

namespace kvcal {

struct fixture_case {
  std::string from;  // a folder of the project to run in, in place of in/
  local_date today;
  std::vector<std::string> args;
  int status = 0;
  bool doubt = false;  // the data folder is not there, and the run says so
};

inline fixture_case read_case(const std::filesystem::path& file) {
  fixture_case c;
  std::istringstream in(slurp(file).value_or(""));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("today ", 0) == 0) {
      std::sscanf(line.c_str() + 6, "%d-%d-%d", &c.today.year, &c.today.month, &c.today.day);
    } else if (line == "arg" || line.rfind("arg ", 0) == 0) {
      c.args.push_back(line.size() > 4 ? line.substr(4) : "");
    } else if (line.rfind("from ", 0) == 0) {
      c.from = line.substr(5);
    } else if (line.rfind("status ", 0) == 0) {
      c.status = std::stoi(line.substr(7));
    } else if (line == "doubt") {
      c.doubt = true;
    }
  }
  return c;
}

// The working directory the fixture in the folder `fixture` runs in: its in/, or the project
// folder its case names (the project's root is two folders above the fixture's).
inline std::filesystem::path working_folder(const std::filesystem::path& fixture,
                                            const fixture_case& c) {
  return c.from.empty() ? fixture / "in" : fixture / ".." / ".." / ".." / c.from;
}

// The temp.txt a run of the fixture must leave: the fixture's own, else the one the working
// directory already holds (which must stay as it was); none where neither is there.
inline std::optional<std::filesystem::path> expected_output(const std::filesystem::path& fixture,
                                                            const fixture_case& c) {
  for (const std::filesystem::path& p :
       {fixture / "temp.txt", working_folder(fixture, c) / "temp.txt"}) {
    if (std::filesystem::is_regular_file(p)) return p;
  }
  return std::nullopt;
}

// Whether the fixture's drawing names its month from today's date ("$t"): run against the real
// clock, rather than the case's "today", it draws another month.
inline bool month_follows_today(const std::filesystem::path& fixture, const fixture_case& c) {
  std::filesystem::path in = working_folder(fixture, c);
  if (!std::filesystem::is_directory(in)) return false;
  for (const auto& entry : std::filesystem::directory_iterator(in)) {
    std::string name = entry.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (name != "xch_temp.txt") continue;
    std::string drawing = slurp(entry.path()).value_or("");
    if (drawing.find("$t") != std::string::npos || drawing.find("$T") != std::string::npos) {
      return true;
    }
  }
  return false;
}

inline std::vector<std::string> fixture_names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(fixtures_dir())) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The working directory a fixture runs in: in/, or the project folder its case names.
inline std::filesystem::path fixture_input(const std::string& name, const fixture_case& c) {
  return working_folder(fixtures_dir() / name, c);
}

// A test name for a fixture's folder name.
inline std::string fixture_test_name(std::string name) {
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

}  // namespace kvcal

#endif  // KVCAL_TESTS_E2E_FIXTURES_H_
