// The data files explained as the run reads them, by the run's own steps in its order (the
// holidays files, the holidays that follow by law, the topics of the year, the personal events,
// the anniversary years; annotations/data_reading.h), watched: every line with what the run's
// reading of it says (the days it marks or fills, or why it is ignored) and the slips it shows.
// The watcher reads no file itself; it looks names up, and the files' first bytes are those the
// run read.
#ifndef KVCAL_CHECK_DATA_FILES_CHECK_H_
#define KVCAL_CHECK_DATA_FILES_CHECK_H_

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "annotations/data_files.h"
#include "annotations/line_reading.h"
#include "calendar/cal_state.h"
#include "check/finding.h"
#include "platform/file_system.h"
#include "text/record_reader.h"

namespace kvcal {

// The names of the entries of a folder (a DOS path, empty for the current folder), as far as the
// system lists them; none where it cannot.
using folder_names = std::function<std::vector<std::string>(const std::string& dos_folder)>;

// The first bytes of a file the run read, by the path it opened (a view that lasts the run):
// empty for one it did not read.
using first_bytes = std::function<std::string_view(const std::string& path)>;

// The watcher of a run's data files (annotations/data_reading.h's steps): st is the run's state,
// which the run fills as it reads; fs is the run's files, looked up but never read here. Each
// finding goes to emit as it is made. names, when given, lists the data folder, so that a data
// file named within two edits of one kvcal reads is found; first gives the first bytes the run
// read of a file, for the line ends they show.
class data_files_watch {
 public:
  static constexpr bool hears_lines = true;

  data_files_watch(const cal_state& st, const file_system& fs,
                   std::function<void(const finding&)> emit, folder_names names, first_bytes first);
  ~data_files_watch();
  data_files_watch(const data_files_watch&) = delete;
  data_files_watch& operator=(const data_files_watch&) = delete;

  // The data folder, before the run reads a file of it.
  void look_at_folder();

  bool opened(const data_file_read& file, bool target, const record_reader* in,
              const open_failure& failure);
  bool next_line(record_reader& in, std::string& line, bool target);
  void before_line(const data_file_read& file, const std::string& line);
  void after_line(const data_file_read& file, const std::string& line, const line_reading& r,
                  bool goes_on);
  void after_end(const data_file_read& file, const std::string& line);
  void file_read(const data_file_read& file);
  void before_follows(const data_file_read& file);
  void after_follows(const data_file_read& file);

  // Whether every file of the target month that is there could be read (a directory or device
  // of that name, no access, a read error: not).
  bool readable() const;
  // Why a holidays file of the months beside alone could not be read (the year file of the next
  // or the previous year), which fails kvcal too: empty when none failed.
  const std::string& beside_unreadable() const;
  // The files of the target month of that kind the run opened, as the report names them
  // ("data\kv_holdy.dat", "data\kv_holdy.95"), in the order it read them.
  std::vector<std::string> files_read(data_file_read::kind_t kind) const;

 private:
  class checker;
  std::function<void(const finding&)> emit_;
  folder_names names_;
  first_bytes first_;
  std::unique_ptr<checker> checker_;
};

}  // namespace kvcal

#endif  // KVCAL_CHECK_DATA_FILES_CHECK_H_
