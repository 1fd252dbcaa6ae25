// Anniversary years: an event text naming the year something began ("Taro $1960") shows how many
// years have passed in the target year ("Taro 35" in 1995).
#ifndef KVCAL_ANNOTATIONS_ANNIVERSARY_H_
#define KVCAL_ANNOTATIONS_ANNIVERSARY_H_

#include "calendar/cal_state.h"

namespace kvcal {

// Expands the first dollar sign of each event text of days 1 to end_day.
void mac_read(cal_state& st);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_ANNIVERSARY_H_
