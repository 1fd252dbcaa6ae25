// The dated line shared by the annotation files: positions 0-1 the month (read by the number
// rule), 3-4 the day (those two bytes alone), 6 onwards the text, line end included, as in
// "12/23 text". Only lines of the target month count.
#ifndef KVCAL_ANNOTATIONS_DATED_LINE_H_
#define KVCAL_ANNOTATIONS_DATED_LINE_H_

#include <cstddef>
#include <string_view>

#include "annotations/line_reading.h"
#include "calendar/cal_state.h"

namespace kvcal {

// The day (1 to 31) of a line of the target month; 0 for any other line. The month read, and why
// the line gives no day, go to reading when one is given.
int read_day(const cal_state& st, std::string_view line, line_reading* reading = nullptr);

// The bytes of line from position from on; empty when the line is shorter.
std::string_view text_from(std::string_view line, std::size_t from);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_DATED_LINE_H_
