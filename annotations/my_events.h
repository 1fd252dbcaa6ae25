// The personal events file (kv_myhdy.dat in the data directory): dated events and the rule
// lines for recurring ones, placed on the days of the target month.
#ifndef KVCAL_ANNOTATIONS_MY_EVENTS_H_
#define KVCAL_ANNOTATIONS_MY_EVENTS_H_

#include <string_view>

#include "annotations/event_rules.h"
#include "calendar/cal_state.h"
#include "platform/file_system.h"

namespace kvcal {

// Stores the event text of line (from position 5 when it holds a space, else 9) in slot day of
// d_myevent, replacing what was there; day 0 is the discard slot.
stored_text set_myevent(cal_state& st, int day, std::string_view line);

// Rule lines (beginning with "<") and dated lines, later lines overwriting earlier ones. A
// missing file is skipped.
void read_myevent(cal_state& st, file_system& fs);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_MY_EVENTS_H_
