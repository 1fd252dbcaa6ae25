// The holidays file (kv_holdy.dat in the data directory): holiday flags and names of the target
// month, with a substitute holiday after a holiday on a Sunday.
#ifndef KVCAL_ANNOTATIONS_HOLIDAYS_H_
#define KVCAL_ANNOTATIONS_HOLIDAYS_H_

#include "calendar/cal_state.h"
#include "platform/file_system.h"

namespace kvcal {

// The name a substitute holiday gets: 振替休日.
extern const char* const substitute_holiday;

// A missing file is skipped: the tables stay as they are.
void read_coment(cal_state& st, file_system& fs);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_HOLIDAYS_H_
