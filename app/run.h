// One run of kvcal: the data-directory prefix from the argument, then the run's order as
// sequence/run_sequence.h holds it for both programs (the month search in the exchange file, the
// month grid, the annotation files, the transformation of the exchange file into the output
// file), then the host's word. The clock, the files and the console are handed in, so a run can
// be repeated for any date on any set of files.
#ifndef KVCAL_APP_RUN_H_
#define KVCAL_APP_RUN_H_

#include <string>
#include <vector>

#include "calendar/cal_state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace kvcal {

// Exit statuses of a run.
enum run_status : int {
  run_done = 0,          // the output was written and "end" printed
  run_no_exchange = 1,   // no exchange file: "miss!" printed, no output touched
  run_no_month = 2,      // no month specification, or the year 0: no output touched
  run_file_failure = 3,  // a file could not be read or written, "end" could not be printed, or
                         // memory ran out: one line on errors
};

// args are the command-line arguments after the program's name; only the first is used, after a
// leading "--lang ja" or "--lang en", which sets the language of the usage and the error lines
// (platform/messages.h). One that asks for the usage or the version is answered first
// (app/usage.h), with no file touched.
// What the host waits for goes to out, one-line errors to errors.
int run(const std::vector<std::string>& args, local_date today, file_system& fs, console& out,
        console& errors);

}  // namespace kvcal

#endif  // KVCAL_APP_RUN_H_
