// The data files read as a run reads them: each file of data_files_in_order line by line, each
// line by its file's kind (holidays: rule lines and dated lines with the text from position 6;
// topics: dated lines up to a comment line; personal events: rule lines and dated lines with the
// text from position 5 or 9), then what follows a file (the holidays by law, the anniversaries).
#ifndef KVCAL_ANNOTATIONS_DATA_READING_H_
#define KVCAL_ANNOTATIONS_DATA_READING_H_

#include <string_view>

#include "annotations/data_files.h"
#include "annotations/line_reading.h"
#include "calendar/cal_state.h"
#include "platform/file_system.h"

namespace kvcal {

// One line of a data file of kind; false when it ends the file. What it did goes to reading when
// one is given.
bool read_data_line(cal_state& st, data_file_read::kind_t kind, std::string_view line,
                    line_reading* reading = nullptr);

// What follows file once it is read: the holidays by law, the anniversary years.
void after_data_file(cal_state& st, const data_file_read& file);

// Reads one data file line by line. A missing file is read as an empty one; one that is there but
// cannot be read throws file_error.
void read_data_file(cal_state& st, file_system& fs, const data_file_read& file);

// Every data file of the run in its order, each followed by what follows it; the months before
// and after once the holidays are read.
void read_data_files(cal_state& st, file_system& fs);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_DATA_READING_H_
