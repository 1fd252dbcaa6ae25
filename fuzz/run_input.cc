/*
 * Turns the bytes of a fuzz input into the settings of one run, and such settings back into bytes.
 * Separators cut the input into parts: five numbers, the argument, the exchange file, then the
 * annotation files. Parsing takes whatever bytes it gets and fills gaps with defaults.
 */
#include "fuzz/run_input.h"

#include <string_view>

#include "text/text.h"

namespace kvcal {
namespace {

std::vector<std::string_view> split_parts(std::string_view bytes) {
  std::vector<std::string_view> parts;
  std::string_view sep = part_separator;
  for (std::size_t at; (at = bytes.find(sep)) != std::string_view::npos;) {
    parts.push_back(bytes.substr(0, at));
    bytes.remove_prefix(at + sep.size());
  }
  // Pushed even when empty, so there is at least one part and parts[0] exists.
  parts.push_back(bytes);
  return parts;
}

// The numbers of the settings part: each read by the number rule, the next one after the
// following space.
std::vector<int> numbers_of(std::string_view s) {
  std::vector<int> out;
  for (std::size_t i = 0; i < s.size() && out.size() < 5;) {
    out.push_back(number_at(s, i));
    std::size_t space = s.find(' ', i);
    if (space == std::string_view::npos) break;
    i = space + 1;
  }
  out.resize(5, 0);
  return out;
}

// A value brought into 1 to n, the way a clock's month or day always is.
int into_range(int v, int n) {
  // Adding n keeps the remainder from being negative: for n = 12, 0 gives 12 and 13 gives 1.
  return ((v - 1) % n + n) % n + 1;
}

// A part that is not there means no file, while an empty part means an empty file.
std::optional<std::string> part(const std::vector<std::string_view>& parts, std::size_t i) {
  if (i >= parts.size()) return std::nullopt;
  return std::string(parts[i]);
}

}  // namespace

std::optional<std::size_t> run_input::write_limit() const {
  int room = faults / 32;
  if (room <= 0) return std::nullopt;
  // The value above the low five bits is the room plus one: 32 gives a limit of 0 bytes, 3200
  // gives 99, and below 32 there is none.
  return static_cast<std::size_t>(room - 1);
}

run_input parse_run_input(const std::string& bytes) {
  std::vector<std::string_view> parts = split_parts(bytes);
  std::vector<int> n = numbers_of(parts[0]);
  run_input in;
  in.today = {n[0], into_range(n[1], 12), into_range(n[2], 31)};
  in.faults = n[3] < 0 ? -n[3] : n[3];
  in.read_chunk = n[4] > 0 ? static_cast<std::size_t>(n[4]) : 0;
  if (parts.size() > 1 && !parts[1].empty()) in.args.emplace_back(parts[1]);
  in.exchange = part(parts, 2);
  for (std::size_t i = 0; i < annotation_files; ++i) in.annotations[i] = part(parts, 3 + i);
  return in;
}

std::string format_run_input(const run_input& in) {
  std::string out = std::to_string(in.today.year) + " " + std::to_string(in.today.month) + " " +
                    std::to_string(in.today.day) + " " + std::to_string(in.faults) + " " +
                    std::to_string(in.read_chunk);
  std::vector<const std::optional<std::string>*> files = {&in.exchange};
  for (const auto& a : in.annotations) files.push_back(&a);
  while (!files.empty() && !*files.back()) files.pop_back();  // trailing missing files
  out += part_separator;
  if (!in.args.empty()) out += in.args[0];
  for (const auto* f : files) {
    // Written for a missing file too, so that the files after it keep their positions.
    out += part_separator;
    if (*f) out += **f;
  }
  return out;
}

}  // namespace kvcal
