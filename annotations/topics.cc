/*
 * Goes through the ordered data files, reads those of kind topics, and puts the text of a line
 * that gives a day into that day's slot.
 */
#include "annotations/topics.h"

#include "annotations/data_files.h"
#include "annotations/data_reading.h"
#include "annotations/dated_line.h"
#include "annotations/slot_text.h"

namespace kvcal {

bool read_topic_line(cal_state& st, std::string_view line, line_reading* reading) {
  if (line[0] == '#') {  // the rest of the file is the user's own notes
    if (reading) reading->ignored = line_ignored::ends_file;
    return false;
  }
  int d = read_day(st, line, reading);
  // No day from this line, but reading goes on: only false ends the file.
  if (d == 0) return true;
  bool shortened = store_slot(st.d_topic[d], text_from(line, 6), topic_capacity);
  if (reading) {
    reading->add_day(d);
    reading->text_start = 6;
    reading->shortened = shortened;
    // Comes after add_day, whose day it weighs: 31 with end_day 30 becomes month_lacks.
    reading->days_handed(st.end_day);
  }
  return true;
}

void read_topic(cal_state& st, file_system& fs) {
  for (const data_file_read& file : data_files_in_order(st)) {
    if (file.kind == data_file_read::topics) read_data_file(st, fs, file);
  }
}

}  // namespace kvcal
