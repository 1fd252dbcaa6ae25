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
  if (std::unique_ptr<record_reader> in = open_data_file(st, fs, file.name)) {
    std::string line;
    while (in->next(line) && read_data_line(st, file.kind, line)) {
    }
  }
}

namespace {

// Reads file for each of the n states that take it at the same place of their order: opened once,
// each line given to every state still reading (a line may end the file for one), then what
// follows the file for each.
void read_data_file_for(cal_state* const* states, std::size_t n, file_system& fs,
                        const data_file_read& file) {
  if (std::unique_ptr<record_reader> in = open_data_file(*states[0], fs, file.name)) {
    bool reading[3] = {n > 0, n > 1, n > 2};
    std::string line;
    while ((reading[0] || reading[1] || reading[2]) && in->next(line)) {
      for (std::size_t i = 0; i < n; ++i) {
        reading[i] = reading[i] && read_data_line(*states[i], file.kind, line);
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) after_data_file(*states[i], file);
}

}  // namespace

// The months before and after read their holidays files with the target month's, so that each
// file is opened once a run: kv_holdy.dat for all three, each year's file for the months of that
// year. Each month takes its files' lines in its own order, as read_coment reads them for it.
void read_data_files(cal_state& st, file_system& fs) {
  cal_state beside[2] = {neighbour_state(st, previous_month), neighbour_state(st, next_month)};
  cal_state* const months[3] = {&st, &beside[0], &beside[1]};
  const std::array<data_file_read, 4> orders[3] = {
      data_files_in_order(st), data_files_in_order(beside[0]), data_files_in_order(beside[1])};
  for (std::size_t f = 0; f < orders[0].size(); ++f) {
    const data_file_read& file = orders[0][f];
    if (file.kind != data_file_read::holidays) {
      read_data_file(st, fs, file);
      after_data_file(st, file);
      continue;
    }
    // The months whose file here has the same name, together: the target month's first.
    bool read[3] = {false, false, false};
    for (std::size_t i = 0; i < 3; ++i) {
      if (read[i]) continue;
      cal_state* same[3] = {};
      std::size_t n = 0;
      for (std::size_t j = i; j < 3; ++j) {
        if (!read[j] && orders[j][f].name == orders[i][f].name) {
          same[n++] = months[j];
          read[j] = true;
        }
      }
      read_data_file_for(same, n, fs, orders[i][f]);
    }
    if (file.then_neighbours) {
      keep_neighbour(st, previous_month, beside[0]);
      keep_neighbour(st, next_month, beside[1]);
    }
  }
}

}  // namespace kvcal
