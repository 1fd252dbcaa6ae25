// Shared set-up for kvcheck's tests: a run on memory files in December 1995 (or any day), its
// status and what it wrote, with the texts left in Shift_JIS.
#ifndef KVCAL_CHECK_CHECK_TEST_UTIL_H_
#define KVCAL_CHECK_CHECK_TEST_UTIL_H_

#include <sstream>
#include <string>
#include <vector>

#include "check/check_run.h"
#include "platform/memory_file_system.h"

namespace kvcal {

struct check_outcome {
  int status = 0;
  std::string out, errors;

  // The report lines that hold every one of the fragments.
  std::vector<std::string> lines_with(const std::vector<std::string>& fragments) const {
    std::vector<std::string> found;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
      bool all = true;
      for (const std::string& f : fragments) all = all && l.find(f) != std::string::npos;
      if (all) found.push_back(l);
    }
    return found;
  }
};

// listed: the names the data folder lists (memory files list none of their own).
inline check_outcome check_on(file_system& fs, const std::vector<std::string>& args,
                              local_date today = {1995, 12, 20},
                              std::vector<std::string> listed = {}) {
  auto same = [](std::string_view s) { return std::string(s); };
  auto names = [listed](const std::string&) { return listed; };
  std::ostringstream out, errors;
  check_outcome o;
  o.status = check_run(args, today, fs, out, errors, {same, same, names});
  o.out = out.str();
  o.errors = errors.str();
  return o;
}

}  // namespace kvcal

#endif  // KVCAL_CHECK_CHECK_TEST_UTIL_H_
