// The holidays files of the data directory: kv_holdy.dat, then the target year's own file
// (kv_holdy. and the year suffix, kv_holdy.126 for 2026), giving the holiday flags and names of
// the target month. Their lines are dated lines and rule lines of the events' rule language;
// substitute and citizens' holidays follow by the law of the target year.
#ifndef KVCAL_ANNOTATIONS_HOLIDAYS_H_
#define KVCAL_ANNOTATIONS_HOLIDAYS_H_

#include <string_view>

#include "annotations/event_rules.h"
#include "calendar/cal_state.h"
#include "platform/file_system.h"

namespace kvcal {

// Lists day as a holiday named by the text of the rule line (from position 5 when it holds a
// space, else 9); day 0 is the discard slot. The store of rule lines in the holidays files.
stored_text set_holiday(cal_state& st, int day, std::string_view line);

// Lists day as a holiday named by the text of the dated line from position 6. The store of dated
// lines in the holidays files.
stored_text set_dated_holiday(cal_state& st, int day, std::string_view line);

// Reads kv_holdy.dat and then the year's own file, each line in turn: a line beginning with "<"
// is a rule line, any other a dated line (text from position 6); later lines overwrite earlier
// ones. Then the holidays that follow from the listed ones. A missing file is skipped.
void read_coment(cal_state& st, file_system& fs);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_HOLIDAYS_H_
