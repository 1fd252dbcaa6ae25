// The dated line shared by the annotation files: positions 0-1 the month (read by the number
// rule), 3-4 the day (those two bytes alone), 6 onwards the text, line end included, as in
// "12/23 text". Only lines of the target month count.
#ifndef KVCAL_ANNOTATIONS_DATED_LINE_H_
#define KVCAL_ANNOTATIONS_DATED_LINE_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "calendar/cal_state.h"
#include "exchange/record_reader.h"
#include "platform/file_system.h"

namespace kvcal {

// The day (1 to 31) of a line of the target month; 0 for any other line.
int read_day(const cal_state& st, std::string_view line);

// The bytes of line from position from on; empty when the line is shorter.
std::string_view text_from(std::string_view line, std::size_t from);

// The target year less 1900 in decimal, which names a year's own files: "95" for 1995, "100"
// for 2000, "126" for 2026.
std::string year_suffix(const cal_state& st);

// Opens a file of the data directory (dat_path followed by name) for reading line by line; null
// when there is no such file, which the annotation readers take as an empty file. Throws
// file_error when the file is there but cannot be opened.
std::unique_ptr<record_reader> open_data_file(const cal_state& st, file_system& fs,
                                              const std::string& name);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_DATED_LINE_H_
