// A bound on a report: findings that repeat (the same level and message about the same file)
// are shown for their first few lines and then only counted, and at the end of each section one
// line says how many more there were ("and 2,812,031 more lines like this: ..."). A drawing of a
// million like records gives a report of a few lines about them, in memory that stays flat: at
// most max_kinds kinds of findings are told apart, and findings of further kinds are counted
// together.
#ifndef KVCAL_CHECK_FINDING_BOUND_H_
#define KVCAL_CHECK_FINDING_BOUND_H_

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "check/finding.h"

namespace kvcal {

class finding_bound {
 public:
  static constexpr long shown_per_kind = 3;
  static constexpr std::size_t max_kinds = 1024;

  explicit finding_bound(std::function<void(const finding&)> show) : show_(std::move(show)) {}
  // Shows f, or counts it when findings like it were shown often enough already.
  void add(const finding& f);
  // Shows what was counted since the last close, and starts counting anew (a section's end).
  void close();

 private:
  struct kind {
    finding first;  // the first finding of the kind, its text dropped
    long seen = 0;
  };
  std::function<void(const finding&)> show_;
  std::unordered_map<std::string, std::size_t> index_;  // key: level, file and message
  std::vector<kind> kinds_;                             // in the order first seen
  std::array<long, 4> others_{};  // by level: findings of kinds past max_kinds, not shown
};

// n with a comma between each three digits: "2,812,031".
std::string grouped(long n);

}  // namespace kvcal

#endif  // KVCAL_CHECK_FINDING_BOUND_H_
