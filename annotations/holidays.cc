#include "annotations/holidays.h"

#include "annotations/data_files.h"
#include "annotations/dated_line.h"
#include "annotations/event_rules.h"
#include "annotations/holiday_laws.h"
#include "annotations/slot_text.h"

namespace kvcal {
namespace {

void list_holiday(cal_state& st, int day, std::string_view text) {
  st.h_f[day] = 1;
  store_slot(st.d_hlday[day], text, hlday_capacity);
  substitute_on_listing(st, day);
}

}  // namespace

void set_dated_holiday(cal_state& st, int day, std::string_view line) {
  list_holiday(st, day, text_from(line, 6));
}

void set_holiday(cal_state& st, int day, std::string_view line) {
  list_holiday(st, day, text_from(line, event_text_start(line)));
}

void read_coment(cal_state& st, file_system& fs) {
  read_rule_file(st, fs, holidays_file_name, set_holiday, set_dated_holiday);
  read_rule_file(st, fs, holiday_year_file_name(st), set_holiday, set_dated_holiday);
  holidays_after_listing(st);
}

}  // namespace kvcal
