// The month specification: a text of the template that holds a dollar sign followed by the month
// to draw and the eight pens (text types of Sunday to Saturday, then holidays), as in
// "$1995/12 21111113", "$95/12 21111113", "$t/21111113" (this month) or "$t+1/21111113"
// (relative to this month). Every text record holding a dollar sign is parsed; the last decides.
#ifndef KVCAL_EXCHANGE_MONTH_SPEC_H_
#define KVCAL_EXCHANGE_MONTH_SPEC_H_

#include <cstddef>
#include <string_view>

#include "calendar/cal_state.h"
#include "platform/clock.h"

namespace kvcal {

// Where the month specification of a record starts: the first dollar sign of a text record ("ch"
// record); npos for any other record or a text record without one.
std::size_t month_spec_at(std::string_view rec);

// Parses the month specification that starts at the dollar sign of text into ob_year, ob_month and
// pen_w_day; today gives the clock-relative forms their month.
void set_ym(cal_state& st, std::string_view text, local_date today);

// The month specification of one record, when it is a text record holding a dollar sign: parsed
// by set_ym into st. False for any other record, which leaves st as it was.
bool read_month_spec(cal_state& st, std::string_view rec, local_date today);

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_MONTH_SPEC_H_
