// The topics file of the target year (kv_tpics. and the year less 1900, in the data directory):
// the topic texts of the target month.
#ifndef KVCAL_ANNOTATIONS_TOPICS_H_
#define KVCAL_ANNOTATIONS_TOPICS_H_

#include "calendar/cal_state.h"
#include "platform/file_system.h"

namespace kvcal {

// A missing file is skipped: the tables stay as they are.
void read_topic(cal_state& st, file_system& fs);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_TOPICS_H_
