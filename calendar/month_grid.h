// The month grid: how the target month lies on the weekdays. set_cal fills the weekday of every
// day, the number of days and the 6 x 7 grid (rows of weeks from the week of day 1, Sunday in
// column 0) from the target year and month, for any year by the proleptic Gregorian calendar.
// A month above 12 is carried into the following years and one below 1 into the years before;
// such a month has 31 days.
#ifndef KVCAL_CALENDAR_MONTH_GRID_H_
#define KVCAL_CALENDAR_MONTH_GRID_H_

#include "calendar/cal_state.h"

namespace kvcal {

// Weekday (0 Sunday to 6 Saturday) of the first day of month m of year y, m carried into the
// years before or after when outside 1 to 12.
int first_weekday(int y, int m);

// Month m of year y moved by step months, carried into 1 to 12 (a target month outside 1 to 12
// is carried as above: month 13 of 1995 lies as January 1996); the year wraps as its 16-bit
// field does.
struct year_and_month {
  std::int16_t year;
  std::int16_t month;  // 1 to 12
};
year_and_month month_beside(int y, int m, int step);

// Writes w_day, end_day and w_w from ob_year and ob_month.
void set_cal(cal_state& st);

// Works out st.sky, the target month's almanac, unless it is worked out already: the step of the
// run beside set_cal for whatever reads the sky; returns it.
const almanac::month_almanac& set_sky(cal_state& st);

}  // namespace kvcal

#endif  // KVCAL_CALENDAR_MONTH_GRID_H_
