/*
 * Names the data files, fixes the order in which a run reads them, and opens them. Both ways of
 * opening share one path rule; they differ in whether the caller receives the reason for a failure
 * or has it raised as an error.
 */
#include "annotations/data_files.h"

namespace kvcal {
namespace {

// The target year less 1900 in decimal, which names a year's own files: "95" for 1995, "100"
// for 2000, "126" for 2026.
std::string year_suffix(const cal_state& st) {
  return std::to_string(st.ob_year - 1900);
}

}  // namespace

std::string holiday_year_file_name(const cal_state& st) {
  return "kv_holdy." + year_suffix(st);
}

std::string topics_file_name(const cal_state& st) {
  return "kv_tpics." + year_suffix(st);
}

std::array<data_file_read, 4> data_files_in_order(const cal_state& st) {
  // The flags stand in the order laws, neighbours, anniversaries. The anniversaries wait for the
  // events file because they rewrite the texts it puts in the day slots.
  return {{
      {data_file_read::holidays, holidays_file_name},
      {data_file_read::holidays, holiday_year_file_name(st), true, true},
      {data_file_read::topics, topics_file_name(st)},
      {data_file_read::events, my_events_file_name, false, false, true},
  }};
}

std::string data_file_path(const cal_state& st, const std::string& name) {
  return st.dat_path + name;
}

std::unique_ptr<record_reader> open_data_file(const cal_state& st, file_system& fs,
                                              const std::string& name, open_failure* failure) {
  std::string path = data_file_path(st, name);
  std::unique_ptr<byte_source> source = fs.open(path, failure);
  if (!source) return nullptr;
  // The reader takes over the source; the path goes with it.
  return std::make_unique<record_reader>(std::move(source), path);
}

std::unique_ptr<record_reader> open_data_file(const cal_state& st, file_system& fs,
                                              const std::string& name) {
  open_failure failure;
  std::unique_ptr<record_reader> in = open_data_file(st, fs, name, &failure);
  // Absence is the one failure that returns null, so a caller may read null as an empty file.
  if (in || failure.absent) return in;
  raise_file_error(data_file_path(st, name), failure.reason);
}

}  // namespace kvcal
