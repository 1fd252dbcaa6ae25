// The one line a run adds on standard error when its data folder is probably not the one meant:
// a folder that does not exist (or is a file), or more words after it, as a folder name with
// spaces typed without quotes gives ("kvcal my data" reads the folder "my"). kvcal still runs
// as it always does: a calendar without that folder's holidays, topics and events, "end" and
// status 0. One wording for every system; where the console is the drawing program's screen
// (MS-DOS) the caller decides where the line goes.
#ifndef KVCAL_APP_DATA_FOLDER_DOUBT_H_
#define KVCAL_APP_DATA_FOLDER_DOUBT_H_

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace kvcal {

// The line, ending in a line end, for the arguments of a run; empty when the folder is there and
// is the only argument, or when there is none (the current folder).
std::string data_folder_doubt(const std::vector<std::string>& args, const file_system& fs);

}  // namespace kvcal

#endif  // KVCAL_APP_DATA_FOLDER_DOUBT_H_
