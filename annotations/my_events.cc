/*
 * Takes the files of kind events from the ordered data files and keeps event texts in their day
 * slots, cut to myevent_capacity bytes.
 */
#include "annotations/my_events.h"

#include "annotations/data_files.h"
#include "annotations/data_reading.h"
#include "annotations/dated_line.h"
#include "annotations/event_rules.h"
#include "annotations/slot_text.h"

namespace kvcal {

stored_text set_myevent(cal_state& st, int day, std::string_view line) {
  std::size_t start = event_text_start(line);
  // Both results describe the same text: where it starts in line and whether store_slot shortened
  // it.
  return {start, store_slot(st.d_myevent[day], text_from(line, start), myevent_capacity)};
}

void read_myevent(cal_state& st, file_system& fs) {
  for (const data_file_read& file : data_files_in_order(st)) {
    if (file.kind == data_file_read::events) read_data_file(st, fs, file);
  }
}

}  // namespace kvcal
