#include "annotations/my_events.h"

#include "annotations/data_files.h"
#include "annotations/dated_line.h"
#include "annotations/event_rules.h"
#include "annotations/slot_text.h"

namespace kvcal {

void set_myevent(cal_state& st, int day, std::string_view line) {
  store_slot(st.d_myevent[day], text_from(line, event_text_start(line)), myevent_capacity);
}

void read_myevent(cal_state& st, file_system& fs) {
  read_rule_file(st, fs, my_events_file_name, set_myevent, set_myevent);
}

}  // namespace kvcal
