// The report on the console: one line per finding, "FILE:LINE: LEVEL: MESSAGE | LINE", the month
// as a small calendar with holidays marked and one line per day, and the counts at the end. Each
// line is converted for the screen as it is written.
#ifndef KVCAL_CHECK_TEXT_REPORT_H_
#define KVCAL_CHECK_TEXT_REPORT_H_

#include <ostream>

#include "check/report.h"

namespace kvcal {

class text_report : public report_sink {
 public:
  text_report(std::ostream& out, text_converter to_screen)
      : out_(out), to_screen_(std::move(to_screen)) {}
  void begin(const std::string& heading, const month_view& m) override;
  void section(int number, const std::string& title) override;
  void add(const finding& f) override;
  void month(const std::string& title, const month_view& m) override;
  void end(const level_counts& counts) override;

  // The error number of the first write that failed (0: none failed, or it left none), taken when
  // it failed: what runs after it (the conversions) may change errno.
  int write_error() const { return write_error_; }

 private:
  void line(const std::string& s);
  std::ostream& out_;
  text_converter to_screen_;
  bool failed_ = false;
  int write_error_ = 0;
};

}  // namespace kvcal

#endif  // KVCAL_CHECK_TEXT_REPORT_H_
