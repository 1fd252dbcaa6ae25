// The calendar states the tests start from, built one way: a month as the month grid leaves it
// (weekdays, days and grid from the year and month), with no pens and no annotations; and the
// December 1995 that the drawing tests fill.
#ifndef KVCAL_TESTS_SUPPORT_MONTH_STATE_H_
#define KVCAL_TESTS_SUPPORT_MONTH_STATE_H_

#include <string>

#include "calendar/cal_state.h"

namespace kvcal {

// Month `month` of `year` (carried into other years outside 1 to 12), its data files looked for
// under dat_path (empty, or ending in a backslash).
cal_state month_state(int year, int month, std::string dat_path = "");

// December 1995 (the 1st a Friday), pens 21111113, a holiday on the 23rd (天皇誕生日), an event
// on the 24th (" party") and a topic on the 1st ("topic"), each with its line end.
cal_state december_1995();

// The months beside st's target month laid on the weekdays, without holidays, as a run with no
// holidays files leaves them.
void lay_months_beside(cal_state& st);

}  // namespace kvcal

#endif  // KVCAL_TESTS_SUPPORT_MONTH_STATE_H_
