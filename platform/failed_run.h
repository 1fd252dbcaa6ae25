// The end of a run that failed in a build without exceptions (KVCAL_EXCEPTIONS off), where a file
// failure or exhausted memory cannot unwind to the run's handler: the platform side prints the
// line on standard error, removes the temporary files being written, and ends the process with
// status 3, the file failure's.
#ifndef KVCAL_PLATFORM_FAILED_RUN_H_
#define KVCAL_PLATFORM_FAILED_RUN_H_

#include <string_view>

namespace kvcal {

// line ends in a line end.
[[noreturn]] void end_failed_run(std::string_view line);

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_FAILED_RUN_H_
