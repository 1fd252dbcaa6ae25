// The data files of the data directory, named and opened in one place: the holidays file of
// every year (kv_holdy.dat), the target year's own holidays file and topics file (kv_holdy. and
// kv_tpics. followed by the target year less 1900: kv_holdy.95 for 1995, kv_tpics.126 for 2026),
// and the personal events file (kv_myhdy.dat). Each is found at the data-directory prefix
// followed by its name. A run reads a file that is not there as an empty one; a file that is
// there but cannot be opened fails the run.
#ifndef KVCAL_ANNOTATIONS_DATA_FILES_H_
#define KVCAL_ANNOTATIONS_DATA_FILES_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "calendar/cal_state.h"
#include "platform/file_system.h"
#include "text/record_reader.h"

namespace kvcal {

// The holidays file of every year.
inline constexpr const char* holidays_file_name = "kv_holdy.dat";

// The personal events file.
inline constexpr const char* my_events_file_name = "kv_myhdy.dat";

// "kv_holdy." followed by the target year less 1900: kv_holdy.95 for 1995, kv_holdy.126 for 2026.
std::string holiday_year_file_name(const cal_state& st);

// "kv_tpics." followed by the target year less 1900: kv_tpics.95 for 1995, kv_tpics.100 for 2000.
std::string topics_file_name(const cal_state& st);

// A data file a run reads, and what follows once it is read.
struct data_file_read {
  enum kind_t : std::uint8_t { holidays, topics, events } kind;
  std::string name;
  bool then_laws = false;           // the holidays that follow by law come after this file
  bool then_neighbours = false;     // then the months before and after (their holidays files)
  bool then_anniversaries = false;  // the anniversary years come after this file
};

// The data files in the order a run reads them: kv_holdy.dat, the year's holidays file (then the
// holidays by law and the months before and after), the year's topics file, the personal events
// file (then the anniversaries).
std::array<data_file_read, 4> data_files_in_order(const cal_state& st);

// The path of a data file: dat_path followed by name.
std::string data_file_path(const cal_state& st, const std::string& name);

// Opens a data file for reading line by line; null when it cannot be opened, with *failure
// saying why and whether that is only that no file stands there.
std::unique_ptr<record_reader> open_data_file(const cal_state& st, file_system& fs,
                                              const std::string& name, open_failure* failure);

// The same for a run's readers: null when no file stands there, which they take as an empty
// file. Raises file_error when the file is there but cannot be opened.
std::unique_ptr<record_reader> open_data_file(const cal_state& st, file_system& fs,
                                              const std::string& name);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_DATA_FILES_H_
