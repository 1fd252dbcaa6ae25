// The personal events file (kv_myhdy.dat in the data directory): dated events and the rule
// lines for recurring ones, placed on the days of the target month.
#ifndef KVCAL_ANNOTATIONS_MY_EVENTS_H_
#define KVCAL_ANNOTATIONS_MY_EVENTS_H_

#include "calendar/cal_state.h"
#include "platform/file_system.h"

namespace kvcal {

// A missing file is skipped: the tables stay as they are.
void read_myevent(cal_state& st, file_system& fs);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_MY_EVENTS_H_
