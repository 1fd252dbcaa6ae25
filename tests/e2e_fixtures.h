// The end-to-end fixtures under tests/e2e, read for the tests that run them. Each folder holds:
//   in/       the working directory as the host leaves it (or "from DIR" in case: a project
//             folder such as an example, run in place of in/),
//   case      "today YYYY-MM-DD", "arg TEXT" (absent: no argument), "status N", "doubt" (the
//             data folder is not there: the programs but DOS say so in a line on standard
//             error),
//   temp.txt  the output the host must find (absent: none may be written, and a temp.txt already
//             in the working directory must stay as it was),
//   console   what the run prints.
#ifndef KVCAL_TESTS_E2E_FIXTURES_H_
#define KVCAL_TESTS_E2E_FIXTURES_H_

#include <algorithm>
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
};

inline fixture_case read_case(const std::filesystem::path& file) {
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
  return c.from.empty() ? fixtures_dir() / name / "in" : project_dir() / c.from;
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
