// The month specification: a text of the template that holds a dollar sign followed by the month
// to draw and the eight pens (text types of Sunday to Saturday, then holidays), as in
// "$1995/12 21111113", "$95/12 21111113", "$t/21111113" (this month) or "$t+1/21111113"
// (relative to this month). Every text record holding a dollar sign is parsed; the last decides.
#ifndef KVCAL_EXCHANGE_MONTH_SPEC_H_
#define KVCAL_EXCHANGE_MONTH_SPEC_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "calendar/cal_state.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace kvcal {

// Where the month specification of a record starts: the first dollar sign of a text record ("ch"
// record); npos for any other record or a text record without one.
std::size_t month_spec_at(std::string_view rec);

// Parses the month specification that starts at the dollar sign of text into ob_year, ob_month and
// pen_w_day; today gives the clock-relative forms their month.
void set_ym(cal_state& st, std::string_view text, local_date today);

// Scans the exchange file for specifications and returns the target year (0: none usable).
// Without an exchange file it prints "miss!" and a line end on console and returns nullopt, with
// the system's reason in *why when given. Throws file_error when the file cannot be read to its
// end.
std::optional<std::int16_t> get_ym(cal_state& st, file_system& fs, local_date today,
                                   std::ostream& console, std::string* why = nullptr);

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_MONTH_SPEC_H_
