#include "check/year_turn_topics.h"

#include <memory>
#include <string>

#include "annotations/data_files.h"
#include "annotations/data_reading.h"
#include "annotations/line_reading.h"
#include "calendar/month_grid.h"
#include "check/check_messages.h"
#include "check/month_view.h"
#include "check/numbered_lines.h"
#include "check/sjis_text.h"
#include "check/words.h"

namespace kvcal {

void year_turn_topics(const cal_state& st, file_system& fs,
                      const std::function<void(const finding&)>& emit) {
  if (st.ob_month != 1 && st.ob_month != 12) return;
  bool january = st.ob_month == 1;
  // The same month of the other year, which the other file's lines of this month name.
  cal_state other;
  other.ob_year = static_cast<std::int16_t>(st.ob_year + (january ? -1 : 1));
  other.ob_month = st.ob_month;
  other.dat_path = st.dat_path;
  set_cal(other);
  std::string name = topics_file_name(other);
  open_failure failure;
  std::unique_ptr<record_reader> in = open_data_file(other, fs, name, &failure);
  if (!in) return;
  path_entry e = fs.look_up(data_file_path(other, name));
  std::string shown = other.dat_path + (e.name.empty() ? name : e.name);
  std::string own = topics_file_name(st);
  numbered_lines lines(std::move(in));
  bool december_seen = false;  // January: a line of the year's December came before
  try {
    std::string_view view;
    while (lines.next(view)) {
      if (lines.is_piece()) continue;
      std::string line(view);
      line_reading r;
      if (!read_data_line(other, data_file_read::topics, line, &r)) return;  // the file ends
      bool of_the_month = r.month == st.ob_month;
      if (!january && !of_the_month && r.month >= 1 && r.month <= 12) return;
      december_seen = december_seen || (january && r.month == 12);
      if (!of_the_month || (january && !december_seen)) continue;
      int day = 0;
      for (int i = 0; i < r.day_count && day == 0; ++i) {
        if (r.days[i] >= 1 && r.days[i] <= other.end_day) day = r.days[i];
      }
      if (day == 0) continue;
      emit({level::hint, shown, lines.line(), line,
            say(january ? check_msg::hint_topic_year_before : check_msg::hint_topic_year_after,
                {month_title(other.ob_year, other.ob_month), quoted(other.d_topic[day]),
                 ordinal(day), month_title(st.ob_year, st.ob_month), st.dat_path + own})});
    }
  } catch (const file_error&) {
    // The file kvcal does not read for this month: what it holds past a read error is not told.
  }
}

}  // namespace kvcal
