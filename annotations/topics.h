// The topics file of the target year (kv_tpics. and the year less 1900, in the data directory):
// the topic texts of the target month.
#ifndef KVCAL_ANNOTATIONS_TOPICS_H_
#define KVCAL_ANNOTATIONS_TOPICS_H_

#include <string_view>

#include "annotations/line_reading.h"
#include "calendar/cal_state.h"
#include "platform/file_system.h"

namespace kvcal {

// One line of the topics file: false when it ends the file (it begins with "#"). What it did goes
// to reading when one is given.
bool read_topic_line(cal_state& st, std::string_view line, line_reading* reading = nullptr);

// A line beginning with "#" ends the file. A missing file is skipped.
void read_topic(cal_state& st, file_system& fs);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_TOPICS_H_
