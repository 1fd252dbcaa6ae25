// Holidays that follow from the listed ones, by the law of the target year. Before 2007 a Sunday
// holiday makes the next day a substitute holiday the moment it is listed, so file order decides
// the names. From 2007 on, once every holiday is listed, a Sunday holiday makes the first
// following day of the month that is not a holiday a substitute, and a day that lies between two
// listed holidays becomes the citizens' holiday.
#ifndef KVCAL_ANNOTATIONS_HOLIDAY_LAWS_H_
#define KVCAL_ANNOTATIONS_HOLIDAY_LAWS_H_

#include "calendar/cal_state.h"

namespace kvcal {

// The first year of the later law.
inline constexpr int later_law_year = 2007;

// The name a substitute holiday gets: 振替休日, without a line end.
extern const char* const substitute_holiday;

// The name a citizens' holiday gets: 国民の休日, without a line end.
extern const char* const citizens_holiday;

// Before 2007, called for each day as it is listed: a Sunday holiday (1st to 30th) makes the next
// day a holiday named 振替休日, whatever that day held. From 2007 on it does nothing.
void substitute_on_listing(cal_state& st, int day);

// From 2007 on, called once all holidays are listed: the substitutes, then the citizens'
// holidays. Before 2007 it does nothing.
void holidays_after_listing(cal_state& st);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_HOLIDAY_LAWS_H_
