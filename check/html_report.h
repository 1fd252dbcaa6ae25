// The month page: one self-contained HTML page in UTF-8 (inline CSS, no script, nothing
// fetched) with the 6 x 7 grid of the month as kvcal fills it under the weekday names kvcal
// writes (日 月 火 ..., the English below), the day numbers in colours that stand for their pens
// (with a legend), the small calendars of the months before and after (their days in their pens,
// holidays marked), the holiday names, events and topics under the days (each with a mark of its
// own, named in the legend), and the findings below, per section with warnings first and the
// notes folded. What it shows and the drawing does not draw is struck through in grey, and named
// under the month where the drawing has no placeholder for it at all. Every mark and colour is
// in the legend, none standing for two things. It is written through a byte sink, so it appears
// only when complete. Its head carries kvcheck's mark, a generator line, by which a later run knows
// the page for its own.
#ifndef KVCAL_CHECK_HTML_REPORT_H_
#define KVCAL_CHECK_HTML_REPORT_H_

#include <memory>
#include <optional>

#include "check/check_messages.h"
#include "check/drawn_days.h"
#include "check/month_items.h"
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
  // What the drawing draws, as the transformer filled it for the month shown: what the page shows
  // and the drawing does not draw is struck through, and a line under the month names what no
  // placeholder of the drawing draws. Without it (no drawing was read) nothing is struck.
  void mark_undrawn(const drawn_days& drawn) { drawn_ = drawn; }
  void begin(const std::string& heading, const month_view& m) override;
  void section(int number, const std::string& title) override;
  void add(const finding& f) override;
  void month(const std::string& title, const month_view& m) override;
  void end(const level_counts& counts) override;

 private:
  void write(std::string_view s);
  void close_section();
  void small_calendar(const small_month_view& b, which_neighbour k);
  std::string text(std::string_view sjis);  // converted and escaped
  const char* pen_colour(char pen) const;
  // Whether the drawing draws the item of day d (0: of no day) of the month from (0 the target
  // month's, previous_month + 1 ...), or any of it: always, when no drawing was read.
  bool drew(month_item item, int d, int from = 0) const;
  bool drew_any(month_item item, int from = 0) const;
  // The title of what the drawing does not draw ("event (not drawn by this drawing)"), converted;
  // named (Shift_JIS) may be empty.
  std::string undrawn_title(const std::string& named);
  // html, struck through when it is not drawn.
  std::string piece(bool drawn, const std::string& html);
  std::unique_ptr<byte_sink> sink_;
  std::string name_;
  text_converter to_utf8_;
  std::string buffer_;
  bool in_list_ = false;
  level_counts section_counts_{};
  std::optional<drawn_days> drawn_;
  std::string other_pens_;     // the month's pens that are no digit, in their order
  bool undrawn_seen_ = false;  // something is struck through
};

}  // namespace kvcal

#endif  // KVCAL_CHECK_HTML_REPORT_H_
