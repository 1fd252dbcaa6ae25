#include "annotations/holidays.h"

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

void read_holiday_file(cal_state& st, file_system& fs, const std::string& name) {
  std::unique_ptr<record_reader> in = open_data_file(st, fs, name);
  if (!in) return;
  std::string line;
  while (in->next(line)) {
    if (line[0] == '<') {
      set_ly(st, line, set_holiday);
    } else if (int d = read_day(st, line); d != 0) {
      list_holiday(st, d, text_from(line, 6));
    }
  }
}

}  // namespace

std::string holiday_year_file_name(const cal_state& st) {
  return "kv_holdy." + year_suffix(st);
}

void set_holiday(cal_state& st, int day, std::string_view line) {
  list_holiday(st, day, text_from(line, event_text_start(line)));
}

void read_coment(cal_state& st, file_system& fs) {
  read_holiday_file(st, fs, "kv_holdy.dat");
  read_holiday_file(st, fs, holiday_year_file_name(st));
  holidays_after_listing(st);
}

}  // namespace kvcal
