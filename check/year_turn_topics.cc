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

namespace {

// The lines of month (January or December) in the topics file of file_year that were likely
// written for that month of meant_year: January's after a line of the year's December,
// December's before any line of another month. Each is read by the topics reader on a state of
// that month of file_year, which is where kvcal shows it.
void written_for_another_year(const cal_state& st, file_system& fs, int file_year, int month,
                              int meant_year, const std::function<void(const finding&)>& emit) {
  bool january = month == 1;
  cal_state read_for;
  read_for.ob_year = static_cast<std::int16_t>(file_year);
  read_for.ob_month = static_cast<std::int16_t>(month);
  read_for.dat_path = st.dat_path;
  set_cal(read_for);
  cal_state meant;
  meant.ob_year = static_cast<std::int16_t>(meant_year);
  std::string name = topics_file_name(read_for);
  open_failure failure;
  std::unique_ptr<record_reader> in = open_data_file(read_for, fs, name, &failure);
  if (!in) return;
  path_entry e = fs.look_up(data_file_path(read_for, name));
  std::string shown = read_for.dat_path + (e.name.empty() ? name : e.name);
  numbered_lines lines(std::move(in));
  bool december_seen = false;  // January's: a line of the year's December came before
  try {
    std::string_view view;
    while (lines.next(view)) {
      if (lines.is_piece()) continue;
      std::string line(view);
      line_reading r;
      if (!read_data_line(read_for, data_file_read::topics, line, &r)) return;  // the file ends
      bool of_the_month = r.month == month;
      if (!january && !of_the_month && r.month >= 1 && r.month <= 12) return;
      december_seen = december_seen || (january && r.month == 12);
      if (!of_the_month || (january && !december_seen)) continue;
      int day = 0;
      for (int i = 0; i < r.day_count && day == 0; ++i) {
        if (r.days[i] >= 1 && r.days[i] <= read_for.end_day) day = r.days[i];
      }
      if (day == 0) continue;
      emit({level::hint, shown, lines.line(), line,
            say(january ? check_msg::hint_topic_year_before : check_msg::hint_topic_year_after,
                {month_title(file_year, month), quoted(read_for.d_topic[day]), ordinal(day),
                 month_title(meant_year, month), st.dat_path + topics_file_name(meant)})});
    }
  } catch (const file_error&) {
    // A file kvcal does not read for this month: what it holds past a read error is not told.
  }
}

}  // namespace

void year_turn_topics(const cal_state& st, file_system& fs,
                      const std::function<void(const finding&)>& emit) {
  int year = st.ob_year;
  if (st.ob_month == 1) {
    written_for_another_year(st, fs, year - 1, 1, year, emit);
    written_for_another_year(st, fs, year, 12, year - 1, emit);
  } else if (st.ob_month == 12) {
    written_for_another_year(st, fs, year, 1, year + 1, emit);
    written_for_another_year(st, fs, year + 1, 12, year, emit);
  }
}

}  // namespace kvcal
