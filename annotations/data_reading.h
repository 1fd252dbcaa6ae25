// The data files read as a run reads them: each file of data_files_in_order line by line, each
// line by its file's kind (holidays: rule lines and dated lines with the text from position 6;
// topics: dated lines up to a comment line; personal events: rule lines and dated lines with the
// text from position 5 or 9), then what follows a file (the holidays by law, the anniversaries).
#ifndef KVCAL_ANNOTATIONS_DATA_READING_H_
#define KVCAL_ANNOTATIONS_DATA_READING_H_

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "annotations/data_files.h"
#include "annotations/line_reading.h"
#include "annotations/neighbour_months.h"
#include "calendar/cal_state.h"
#include "platform/file_system.h"
#include "text/record_reader.h"

namespace kvcal {

// One line of a data file of kind; false when it ends the file. What it did goes to reading when
// one is given.
bool read_data_line(cal_state& st, data_file_read::kind_t kind, std::string_view line,
                    line_reading* reading = nullptr);

// What follows file once it is read: the holidays by law, the anniversary years.
void after_data_file(cal_state& st, const data_file_read& file);

// Reads one data file line by line. A missing file is read as an empty one; one that is there but
// cannot be read throws file_error.
void read_data_file(cal_state& st, file_system& fs, const data_file_read& file);

// What a reading of the data files tells whoever watches it, step by step (kvcheck's
// explanation of every line); unwatched, as kvcal reads them, it hears nothing, and the steps it
// would be told of are compiled away. A watcher has the same members; target says whether a file
// is read for the target month (else only for the months beside).
struct data_unwatched {
  // Whether each line of the target month's files is told with its reading (before_line,
  // after_line), and the lines after one that ends its file (after_end).
  static constexpr bool hears_lines = false;
  // A file opened (in) or not (failure says why): whether the reading goes on without a file
  // that is there but could not be opened (false: the run fails, as kvcal's does).
  bool opened(const data_file_read&, bool /*target*/, const record_reader* /*in*/,
              const open_failure&) {
    return false;
  }
  // The next line of in; false at its end. Raises file_error when the file cannot be read.
  bool next_line(record_reader& in, std::string& line, bool /*target*/) { return in.next(line); }
  void before_line(const data_file_read&, const std::string&) {}
  // goes_on: false for the line that ends the file.
  void after_line(const data_file_read&, const std::string&, const line_reading&,
                  bool /*goes_on*/) {}
  void after_end(const data_file_read&, const std::string&) {}
  // The target month's file read to its end (or to where it could not be read).
  void file_read(const data_file_read&) {}
  // Around what follows the file for the target month (after_data_file).
  void before_follows(const data_file_read&) {}
  void after_follows(const data_file_read&) {}
};

namespace data_reading_steps {

// Reads file for each of the n states that take it at the same place of their order (the target
// month's first, when target): opened once, each line given to every state still reading (a line
// may end the file for one), then what follows the file for each. A file that is not there is
// read as an empty one.
template <class Watch>
void read_for(cal_state* const* states, std::size_t n, bool target, file_system& fs,
              const data_file_read& file, Watch& watch) {
  open_failure failure;
  std::unique_ptr<record_reader> in = open_data_file(*states[0], fs, file.name, &failure);
  if (!watch.opened(file, target, in.get(), failure) && !in && !failure.absent) {
    raise_file_error(data_file_path(*states[0], file.name), failure.reason);
  }
  if (in) {
    bool reading[3] = {n > 0, n > 1, n > 2};
    std::string line;
    while ((reading[0] || reading[1] || reading[2]) && watch.next_line(*in, line, target)) {
      for (std::size_t i = 0; i < n; ++i) {
        if (!reading[i]) continue;
        if constexpr (Watch::hears_lines) {
          if (target && i == 0) {
            watch.before_line(file, line);
            line_reading r;
            reading[0] = read_data_line(*states[0], file.kind, line, &r);
            watch.after_line(file, line, r, reading[0]);
            continue;
          }
        }
        reading[i] = read_data_line(*states[i], file.kind, line);
      }
    }
    if constexpr (Watch::hears_lines) {
      if (target && !reading[0]) {
        while (watch.next_line(*in, line, true)) watch.after_end(file, line);
      }
    }
    if (target) watch.file_read(file);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (target && i == 0) watch.before_follows(file);
    after_data_file(*states[i], file);
    if (target && i == 0) watch.after_follows(file);
  }
}

}  // namespace data_reading_steps

// Every data file of the run in its order, each followed by what follows it; the months before
// and after read their holidays files with the target month's, so that each file is opened once a
// run: kv_holdy.dat for all three, each year's file for the months of that year. Each month takes
// its files' lines in its own order, as read_coment reads them for it; once the year's holidays
// are read, the months beside are kept in st.nb_month. watch hears every step.
template <class Watch>
void read_data_files(cal_state& st, file_system& fs, Watch& watch) {
  cal_state beside[2] = {neighbour_state(st, previous_month), neighbour_state(st, next_month)};
  cal_state* const months[3] = {&st, &beside[0], &beside[1]};
  const std::array<data_file_read, 4> orders[3] = {
      data_files_in_order(st), data_files_in_order(beside[0]), data_files_in_order(beside[1])};
  for (std::size_t f = 0; f < orders[0].size(); ++f) {
    const data_file_read& file = orders[0][f];
    if (file.kind != data_file_read::holidays) {
      data_reading_steps::read_for(months, 1, true, fs, file, watch);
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
      data_reading_steps::read_for(same, n, i == 0, fs, orders[i][f], watch);
    }
    if (file.then_neighbours) {
      keep_neighbour(st, previous_month, beside[0]);
      keep_neighbour(st, next_month, beside[1]);
    }
  }
}

// The same, unwatched: as kvcal reads them.
void read_data_files(cal_state& st, file_system& fs);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_DATA_READING_H_
