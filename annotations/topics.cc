#include "annotations/topics.h"

#include "annotations/data_files.h"
#include "annotations/dated_line.h"
#include "annotations/slot_text.h"

namespace kvcal {

bool read_topic_line(cal_state& st, std::string_view line) {
  if (line[0] == '#') return false;  // the rest of the file is the user's own notes
  int d = read_day(st, line);
  if (d != 0) store_slot(st.d_topic[d], text_from(line, 6), topic_capacity);
  return true;
}

void read_topic(cal_state& st, file_system& fs) {
  std::unique_ptr<record_reader> in = open_data_file(st, fs, topics_file_name(st));
  if (!in) return;
  std::string line;
  while (in->next(line) && read_topic_line(st, line)) {
  }
}

}  // namespace kvcal
