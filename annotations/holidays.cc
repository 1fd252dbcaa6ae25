/*
 * Turns the lines of the holidays files into flags and names for the month. Both stores differ in
 * where the text starts and share list_holiday, which applies the earlier law's substitute at
 * once.
 */
#include "annotations/holidays.h"

#include "annotations/data_files.h"
#include "annotations/data_reading.h"
#include "annotations/dated_line.h"
#include "annotations/event_rules.h"
#include "annotations/holiday_laws.h"
#include "annotations/slot_text.h"

namespace kvcal {
namespace {

// For day 0 the flag and name land in the discard slot, and substitute_on_listing leaves day 1
// alone.
stored_text list_holiday(cal_state& st, int day, std::string_view line, std::size_t start) {
  st.h_f[day] = 1;
  bool shortened = store_slot(st.d_hlday[day], text_from(line, start), hlday_capacity);
  substitute_on_listing(st, day);
  return {start, shortened};
}

}  // namespace

stored_text set_dated_holiday(cal_state& st, int day, std::string_view line) {
  return list_holiday(st, day, line, 6);
}

stored_text set_holiday(cal_state& st, int day, std::string_view line) {
  return list_holiday(st, day, line, event_text_start(line));
}

void read_coment(cal_state& st, file_system& fs) {
  for (const data_file_read& file : data_files_in_order(st)) {
    if (file.kind != data_file_read::holidays) continue;
    read_data_file(st, fs, file);
    after_data_file(st, file);
  }
}

}  // namespace kvcal
