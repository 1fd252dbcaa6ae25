// What an end-to-end fixture (tests/e2e_fixtures.h) asks of a run, one fact at a time, for the
// scripts that run the real program on it (tests/binary_fixture_test.cmake, .ci/dos.sh): they ask
// here rather than read the fixture's files themselves. Each fact is printed without a line end.
// Usage: fixture_facts FIXTURE FACT
//   input          the working directory to copy (it may not exist: an empty one)
//   argc           how many arguments the run is given
//   arg N          the Nth argument, from 0
//   status         the exit status expected
//   doubt          1 where the run says on standard error that the data folder is not there, else 0
//   output         the temp.txt the run must leave, or nothing where it may write none
//   follows-today  1 where the drawing's month follows today's date (the real clock decides it)
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/e2e_fixtures.h"

int main(int argc, char** argv) {
  using namespace kvcal;
  if (argc < 3) {
    std::fprintf(stderr, "usage: fixture_facts FIXTURE FACT [N]\n");
    return 2;
  }
  const std::filesystem::path fixture = argv[1];
  const std::string fact = argv[2];
  if (!std::filesystem::is_regular_file(fixture / "case")) {
    std::fprintf(stderr, "fixture_facts: %s: no case file\n", argv[1]);
    return 2;
  }
  const fixture_case c = read_case(fixture / "case");
  if (fact == "input") {
    std::cout << working_folder(fixture, c).lexically_normal().string();
  } else if (fact == "argc") {
    std::cout << c.args.size();
  } else if (fact == "arg" && argc == 4) {
    std::size_t n = std::strtoul(argv[3], nullptr, 10);
    if (n >= c.args.size()) {
      std::fprintf(stderr, "fixture_facts: %s: no argument %s\n", argv[1], argv[3]);
      return 2;
    }
    std::cout << c.args[n];
  } else if (fact == "status") {
    std::cout << c.status;
  } else if (fact == "doubt") {
    std::cout << (c.doubt ? 1 : 0);
  } else if (fact == "output") {
    if (auto p = expected_output(fixture, c)) std::cout << p->lexically_normal().string();
  } else if (fact == "follows-today") {
    std::cout << (month_follows_today(fixture, c) ? 1 : 0);
  } else {
    std::fprintf(stderr, "fixture_facts: no fact named %s\n", fact.c_str());
    return 2;
  }
  return std::cout.flush() ? 0 : 1;
}
