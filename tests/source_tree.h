// Where the tests find the project's own files: the end-to-end fixtures (tests/e2e), and from
// them the documents and examples beside them.
#ifndef KVCAL_TESTS_SOURCE_TREE_H_
#define KVCAL_TESTS_SOURCE_TREE_H_

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

namespace kvcal {

// The fixtures folder: KVCAL_FIXTURES_DIR from the environment when set (the test binary run
// elsewhere than the build saw it), else the source tree's.
inline std::filesystem::path fixtures_dir() {
  const char* dir = std::getenv("KVCAL_FIXTURES_DIR");
  return (dir && *dir) ? std::filesystem::path(dir) : std::filesystem::path(KVCAL_FIXTURES_DIR);
}

// The project's root folder, two levels above the fixtures.
inline std::filesystem::path project_dir() {
  return fixtures_dir() / ".." / "..";
}

// The bytes of a file, or nothing when it cannot be read.
inline std::optional<std::string> slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder for a test to work in, under the system's temporary folder: name followed by a number
// drawn once for this process, so that test processes running side by side never share one.
inline std::filesystem::path scratch_dir(const std::string& name) {
  static const unsigned process_number = std::random_device{}();
  return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(process_number));
}

}  // namespace kvcal

#endif  // KVCAL_TESTS_SOURCE_TREE_H_
