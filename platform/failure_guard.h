// The one handler of failures of both programs' runs: a file that could not be read or written
// (file_error) or memory that ran out ends the run with the status of a failed run and one line on
// errors, "PROGRAM: what went wrong"; the output being made has been removed as the run unwound. A
// build without exceptions (KVCAL_EXCEPTIONS off) has met such a failure where it happened and
// ended there with the same line and status (platform/failed_run.h): its guard only runs the steps.
#ifndef KVCAL_PLATFORM_FAILURE_GUARD_H_
#define KVCAL_PLATFORM_FAILURE_GUARD_H_

#include <functional>

#include "platform/console.h"

namespace kvcal {

// steps' status, or failed with the line on errors.
int guard_failures(const char* program, int failed, const std::function<int()>& steps,
                   console& errors);

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_FAILURE_GUARD_H_
