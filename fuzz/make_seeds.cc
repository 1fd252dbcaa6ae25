// Makes the fuzzing seed corpus from the end-to-end fixtures: each fixture's run (date, argument,
// exchange file, annotation files) becomes one input, and a few fault variants of it (the output
// a directory, a disk with little room, reads of a few bytes, annotation files as directories).
// Usage: kvcal_fuzz_seeds FIXTURES_DIR OUT_DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "fuzz/run_input.h"
#include "platform/dos_path.h"
#include "tests/e2e_fixtures.h"

namespace {

namespace fs = std::filesystem;
using kvcal::run_input;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first file below dir (sorted by path) whose name, ignoring case, begins with stem and
// is stem alone when whole is set, and is not named other.
std::optional<std::string> find_file(const fs::path& dir, const std::string& stem, bool whole,
                                     const std::string& other = "") {
  if (!fs::is_directory(dir)) return std::nullopt;
  std::vector<fs::path> found;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    std::string head = name.substr(0, std::min(name.size(), stem.size()));
    if (e.is_regular_file() && kvcal::equal_ignoring_ascii_case(head, stem) &&
        (!whole || name.size() == stem.size()) && !kvcal::equal_ignoring_ascii_case(name, other)) {
      found.push_back(e.path());
    }
  }
  if (found.empty()) return std::nullopt;
  std::sort(found.begin(), found.end());
  return slurp(found.front());
}

run_input fixture_input(const fs::path& dir) {
  run_input in;
  kvcal::fixture_case c = kvcal::read_case(dir / "case");
  in.today = c.today;
  in.args = c.args;
  fs::path files = kvcal::working_folder(dir, c);
  if (fs::is_directory(files)) {
    for (const auto& e : fs::directory_iterator(files)) {
      std::string name = e.path().filename().string();
      if (e.is_regular_file() && kvcal::equal_ignoring_ascii_case(name, "xch_temp.txt")) {
        in.exchange = slurp(e.path());
      }
    }
  }
  in.annotations[0] = find_file(files, "kv_holdy.dat", true);
  in.annotations[1] = find_file(files, "kv_tpics.", false);
  in.annotations[2] = find_file(files, "kv_myhdy.dat", true);
  in.annotations[3] = find_file(files, "kv_holdy.", false, "kv_holdy.dat");
  if (fs::exists(files / "temp.txt")) in.faults |= kvcal::fault_older_output;
  return in;
}

struct variant {
  const char* suffix;
  int faults;  // added to the fixture's own
  std::size_t read_chunk;
};

constexpr variant variants[] = {
    {"", 0, 0},
    {"-output-directory", kvcal::fault_output_is_directory | kvcal::fault_older_output, 3},
    {"-little-room", kvcal::fault_older_output + 32 * 100, 0},
    {"-directories", kvcal::fault_annotations_are_directories | kvcal::fault_data_is_file, 1},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FIXTURES_DIR OUT_DIR\n", argv[0]);
    return 2;
  }
  fs::create_directories(argv[2]);
  int count = 0;
  for (const auto& e : fs::directory_iterator(argv[1])) {
    if (!e.is_directory()) continue;
    run_input base = fixture_input(e.path());
    for (const variant& v : variants) {
      run_input in = base;
      in.faults |= v.faults & 31;
      in.faults += v.faults & ~31;
      in.read_chunk = v.read_chunk;
      std::ofstream(fs::path(argv[2]) / (e.path().filename().string() + v.suffix), std::ios::binary)
          << kvcal::format_run_input(in);
      ++count;
    }
  }
  std::printf("%d seeds\n", count);
  return 0;
}
