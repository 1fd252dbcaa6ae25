// The data files read as a run reads them, in the run's order (the holidays files, the
// holidays that follow by law, the topics of the year, the personal events, the anniversary
// years), with every line explained: the days it marks or fills, or why it is ignored, and the
// slips it shows. The calendar state ends as the run leaves it for the template transformer.
#ifndef KVCAL_CHECK_DATA_FILES_CHECK_H_
#define KVCAL_CHECK_DATA_FILES_CHECK_H_

#include <functional>
#include <string>
#include <vector>

#include "calendar/cal_state.h"
#include "check/finding.h"
#include "platform/file_system.h"

namespace kvcal {

// The names of the entries of a folder (a DOS path, empty for the current folder), as far as the
// system lists them; none where it cannot.
using folder_names = std::function<std::vector<std::string>(const std::string& dos_folder)>;

// st holds the target month, its grid and the data-directory prefix. Each finding goes to emit
// as it is made (none are kept, so memory does not grow with the files). Returns false when a
// file that is there could not be read (a directory or device of that name, no access, a read
// error). names, when given, lists the data folder, so that a data file named within two edits
// of one kvcal reads is found.
bool check_data_files(cal_state& st, file_system& fs,
                      const std::function<void(const finding&)>& emit,
                      const folder_names& names = {});

}  // namespace kvcal

#endif  // KVCAL_CHECK_DATA_FILES_CHECK_H_
