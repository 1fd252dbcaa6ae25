/*
 * Sends each line to the reader for its file's kind and runs what depends on a finished file.
 * read_data_file only takes in a file's lines, so what follows the file needs a call of
 * after_data_file next, while read_data_files does both for the whole run through the template in
 * the header.
 */
#include "annotations/data_reading.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "annotations/anniversary.h"
#include "annotations/event_rules.h"
#include "annotations/holiday_laws.h"
#include "annotations/holidays.h"
#include "annotations/my_events.h"
#include "annotations/neighbour_months.h"
#include "annotations/topics.h"
#include "text/record_reader.h"

namespace kvcal {

bool read_data_line(cal_state& st, data_file_read::kind_t kind, std::string_view line,
                    line_reading* reading) {
  switch (kind) {
    case data_file_read::holidays:
      read_rule_line(st, line, set_holiday, set_dated_holiday, reading);
      return true;
    case data_file_read::topics:
      // Of the three kinds, only this one can end its file early.
      return read_topic_line(st, line, reading);
    case data_file_read::events:
      read_rule_line(st, line, set_myevent, set_myevent, reading);
      return true;
  }
  return true;
}

void after_data_file(cal_state& st, const data_file_read& file) {
  if (file.then_laws) holidays_after_listing(st);
  if (file.then_anniversaries) mac_read(st);
}

void read_data_file(cal_state& st, file_system& fs, const data_file_read& file) {
  // Null means no such file; one that cannot be opened has already thrown.
  if (std::unique_ptr<record_reader> in = open_data_file(st, fs, file.name)) {
    std::string line;
    while (in->next(line) && read_data_line(st, file.kind, line)) {
    }
  }
}

void read_data_files(cal_state& st, file_system& fs) {
  data_unwatched unwatched;
  read_data_files(st, fs, unwatched);
}

}  // namespace kvcal
