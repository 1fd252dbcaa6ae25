// The months before and after the target month, for the small calendars of a drawing and the
// target grid's empty cells: each is laid on the weekdays by the month grid and its holidays are
// read from the holidays files by the very steps a run takes for the target month (kv_holdy.dat,
// that month's year file, the rule lines, the substitute and citizens' holidays by that year's
// law; read_data_files reads them with the target month's, each file once), so that December's
// next month is January of the next year with that year's holidays.
// Only what the placeholders show is kept: the month, how it lies, and its holiday flags.
#ifndef KVCAL_ANNOTATIONS_NEIGHBOUR_MONTHS_H_
#define KVCAL_ANNOTATIONS_NEIGHBOUR_MONTHS_H_

#include "calendar/cal_state.h"
#include "platform/file_system.h"

namespace kvcal {

// The month beside st's target month (k: previous_month or next_month) as a state of its own, as a
// run starts one, laid on the weekdays by the month grid; its holidays are still to be read.
cal_state neighbour_state(const cal_state& st, which_neighbour k);

// Keeps in st.nb_month[k] what the placeholders show of beside, the state of that month whose
// holidays files have been read.
void keep_neighbour(cal_state& st, which_neighbour k, const cal_state& beside);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_NEIGHBOUR_MONTHS_H_
