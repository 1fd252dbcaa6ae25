// Where a check's report goes, in its order: a heading with the month, the findings of section 1
// (the drawing) and section 2 (the data files) as they are made, the month as kvcal fills it
// (section 3), and the count of findings by level. The text report and the month page are two
// such sinks; a check feeds both at once.
#ifndef KVCAL_CHECK_REPORT_H_
#define KVCAL_CHECK_REPORT_H_

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "check/finding.h"
#include "check/month_view.h"

namespace kvcal {

// Findings counted by level, indexed by level.
using level_counts = std::array<long, 4>;

// Turns Shift_JIS bytes into the bytes a sink writes (UTF-8, or unchanged).
using text_converter = std::function<std::string(std::string_view)>;

class report_sink {
 public:
  virtual ~report_sink() = default;
  // heading says which month is shown and why; the month is already filled.
  virtual void begin(const std::string& heading, const month_view& m) = 0;
  virtual void section(int number, const std::string& title) = 0;
  virtual void add(const finding& f) = 0;
  // Section 3.
  virtual void month(const std::string& title, const month_view& m) = 0;
  virtual void end(const level_counts& counts) = 0;
};

// "3 warnings, 1 hint, 40 notes" (an error or errors first, when there are any).
std::string counts_shown(const level_counts& counts);

}  // namespace kvcal

#endif  // KVCAL_CHECK_REPORT_H_
