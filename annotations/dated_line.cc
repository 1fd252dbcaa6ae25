/*
 * Picks the day and the text out of a dated line, giving 0 for a line that does not count.
 */
#include "annotations/dated_line.h"

#include "text/text.h"

namespace kvcal {

std::string_view text_from(std::string_view line, std::size_t from) {
  return from < line.size() ? line.substr(from) : std::string_view();
}

int read_day(const cal_state& st, std::string_view line, line_reading* reading) {
  int month = number_at(line, 0);
  if (reading) reading->month = month;
  line_ignored why = month >= 1 && month <= 12 ? line_ignored::other_month : line_ignored::no_month;
  int d = 0;
  // The day is read only for the target month, and up to 31 whatever that month's length.
  if (month == st.ob_month) {
    d = number_at(text_from(line, 3).substr(0, 2), 0);
    why = d >= 1 && d <= 31 ? line_ignored::no : line_ignored::no_day;
  }
  if (reading) reading->ignored = why;
  return why == line_ignored::no ? d : 0;
}

}  // namespace kvcal
