// The month page: one self-contained HTML page in UTF-8 (inline CSS, no script, nothing
// fetched) with the 6 x 7 grid of the month as kvcal fills it under the weekday names kvcal
// writes (日 月 火 ..., the English below), the day numbers in colours that stand for their pens
// (with a legend), the small calendars of the months before and after (their days in their pens,
// holidays marked), the holiday names, events and topics under the days (each with a mark of its
// own, named in the legend), and the findings below, per section with warnings first and the
// notes folded. It is written through a byte sink, so it appears only when complete. Its head
// carries kvcheck's mark, a generator line, by which a later run knows the page for its own.
#ifndef KVCAL_CHECK_HTML_REPORT_H_
#define KVCAL_CHECK_HTML_REPORT_H_

#include <memory>

#include "check/check_messages.h"
#include "check/report.h"
#include "platform/file_system.h"

namespace kvcal {

// The generator line in the head of every page kvcheck writes.
inline constexpr const char* page_mark = "<meta name=\"generator\" content=\"kvcheck\">";

// Whether the file read from page carries the mark in its head (its first 4 KB, before any
// "</head>"): a page kvcheck wrote. False when it cannot be read.
bool carries_page_mark(byte_source& page);

class html_report : public report_sink {
 public:
  // to_utf8 turns the Shift_JIS texts into UTF-8. Throws file_error when writing fails.
  html_report(std::unique_ptr<byte_sink> sink, std::string name, text_converter to_utf8)
      : sink_(std::move(sink)), name_(std::move(name)), to_utf8_(std::move(to_utf8)) {}
  void begin(const std::string& heading, const month_view& m) override;
  void section(int number, const std::string& title) override;
  void add(const finding& f) override;
  void month(const std::string& title, const month_view& m) override;
  void end(const level_counts& counts) override;

 private:
  void write(std::string_view s);
  void close_section();
  void small_calendar(const small_month_view& b, check_msg::id which);
  std::string text(std::string_view sjis);  // converted and escaped
  std::unique_ptr<byte_sink> sink_;
  std::string name_;
  text_converter to_utf8_;
  std::string buffer_;
  bool in_list_ = false;
  level_counts section_counts_{};
};

}  // namespace kvcal

#endif  // KVCAL_CHECK_HTML_REPORT_H_
