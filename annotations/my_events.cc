#include "annotations/my_events.h"

#include "annotations/dated_line.h"
#include "annotations/event_rules.h"
#include "annotations/slot_text.h"

namespace kvcal {

void set_myevent(cal_state& st, int day, std::string_view line) {
  store_slot(st.d_myevent[day], text_from(line, event_text_start(line)), myevent_capacity);
}

void read_myevent(cal_state& st, file_system& fs) {
  std::unique_ptr<record_reader> in = open_data_file(st, fs, "kv_myhdy.dat");
  if (!in) return;
  std::string line;
  while (in->next(line)) {
    if (line[0] == '<') {
      set_ly(st, line, set_myevent);
    } else if (int d = read_day(st, line); d != 0) {
      set_myevent(st, d, line);
    }
  }
}

}  // namespace kvcal
