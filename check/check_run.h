// One run of kvcheck: the drawing and the data files in the current directory read as kvcal
// reads them, explained in a report on the console and, when asked, in a month page. kvcheck
// writes no file but the page, and never temp.txt.
//
// Usage: kvcheck [--month YYYY/MM] [--html FILE] [--lang ja|en] [DATA-DIRECTORY], and /?, -h,
// --help or --version as kvcal takes them (platform/command_line.h). Every message is in the
// language set (platform/messages.h), Japanese in Shift_JIS converted for the console, and --lang
// sets it for the run.
#ifndef KVCAL_CHECK_CHECK_RUN_H_
#define KVCAL_CHECK_CHECK_RUN_H_

#include <ostream>
#include <string>
#include <vector>

#include "check/report.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace kvcal {

enum check_status : int {
  check_clean = 0,       // nothing to warn about
  check_warnings = 1,    // warnings (or errors) were found
  check_usage = 2,       // the command line could not be understood
  check_unreadable = 3,  // a file could not be read, or the page could not be written
};

// The conversions a run writes through: the console's and UTF-8 for the page.
struct check_conversions {
  text_converter to_screen;
  text_converter to_utf8;
};

int check_run(const std::vector<std::string>& args, local_date today, file_system& fs,
              std::ostream& out, std::ostream& errors, const check_conversions& conv);

}  // namespace kvcal

#endif  // KVCAL_CHECK_CHECK_RUN_H_
