/*
 * Finds topics likely written in the wrong year's file around New Year, and hints at the file they
 * were meant for. year_turn_lines is a small state machine fed one line at a time, in file order,
 * since what a line means depends on the months before it. year_turn_topics opens the neighbouring
 * year's file and feeds it through one, while own_year_turn only builds the follower for the
 * target year's own file and leaves the feeding to its caller.
 */
#include "check/year_turn_topics.h"

#include <memory>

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

year_turn_lines::year_turn_lines(const cal_state& st, int file_year, int month, int meant_year)
    : meant_year_(meant_year) {
  read_for_.ob_year = static_cast<std::int16_t>(file_year);
  read_for_.ob_month = static_cast<std::int16_t>(month);
  read_for_.dat_path = st.dat_path;
  set_cal(read_for_);
  cal_state meant;
  meant.ob_year = static_cast<std::int16_t>(meant_year);
  meant_file_ = st.dat_path + topics_file_name(meant);
}

std::string year_turn_lines::next(std::string_view line) {
  if (done_) return "";
  int month = read_for_.ob_month;
  bool january = month == 1;
  line_reading r;
  if (!read_data_line(read_for_, data_file_read::topics, line, &r)) {
    done_ = true;  // a comment line: kvcal reads no further
    return "";
  }
  bool of_the_month = r.month == month;
  // Following December, the first line of another valid month ends the search: after 12/24 and
  // then 01/05, a later 12/30 is in its usual place.
  if (!january && !of_the_month && r.month >= 1 && r.month <= 12) {
    done_ = true;  // December's lines before the others' are past
    return "";
  }
  december_seen_ = december_seen_ || (january && r.month == 12);
  // A January line counts only once a December line has come before it: in 01/05, 12/24, 01/03
  // only the last gets a hint.
  if (!of_the_month || (january && !december_seen_)) return "";
  int day = 0;
  // The first day that exists in the month stands for the whole line, so a line naming several
  // days gives one hint, and one with no such day gives none.
  for (int i = 0; i < r.day_count && day == 0; ++i) {
    if (r.days[i] >= 1 && r.days[i] <= read_for_.end_day) day = r.days[i];
  }
  if (day == 0) return "";
  return say(january ? check_msg::hint_topic_year_before : check_msg::hint_topic_year_after,
             {month_title(read_for_.ob_year, month), quoted(read_for_.d_topic[day]), ordinal(day),
              month_title(meant_year_, month), meant_file_});
}

std::optional<year_turn_lines> own_year_turn(const cal_state& st) {
  if (st.ob_month == 1) return year_turn_lines(st, st.ob_year, 12, st.ob_year - 1);
  if (st.ob_month == 12) return year_turn_lines(st, st.ob_year, 1, st.ob_year + 1);
  return std::nullopt;
}

void year_turn_topics(const cal_state& st, file_system& fs,
                      const std::function<void(const finding&)>& emit) {
  if (st.ob_month != 1 && st.ob_month != 12) return;
  bool january = st.ob_month == 1;
  // For January 1996 this is 1995, for December 1995 it is 1996.
  int file_year = st.ob_year + (january ? -1 : 1);
  year_turn_lines turn(st, file_year, st.ob_month, st.ob_year);
  cal_state of_file;
  of_file.ob_year = static_cast<std::int16_t>(file_year);
  of_file.dat_path = st.dat_path;
  std::string name = topics_file_name(of_file);
  open_failure failure;
  std::unique_ptr<record_reader> in = open_data_file(of_file, fs, name, &failure);
  // A file that cannot be opened ends the check without a finding.
  if (!in) return;
  path_entry e = fs.look_up(data_file_path(of_file, name));
  // The name found by the look-up is shown if there is one, otherwise the name asked for.
  std::string shown = st.dat_path + (e.name.empty() ? name : e.name);
  numbered_lines lines(std::move(in));
  try {
    std::string_view view;
    // done() is asked first, so no further line is read once the follower has finished.
    while (!turn.done() && lines.next(view)) {
      if (lines.is_piece()) continue;
      std::string line(view);
      if (std::string hint = turn.next(line); !hint.empty()) {
        emit({level::hint, shown, lines.line(), line, hint});
      }
    }
  } catch (const file_error&) {
    // A file kvcal does not read for this month: what it holds past a read error is not told.
  }
}

}  // namespace kvcal
