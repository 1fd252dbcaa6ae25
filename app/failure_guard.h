// The run's one handler of failures: a file that could not be read or written (file_error) or
// memory that ran out ends the run with status 3 and one line on errors; the output being made
// has been removed as the run unwound. A build without exceptions (KVCAL_EXCEPTIONS off) has met
// such a failure where it happened and ended there with the same line and status
// (platform/failed_run.h): its guard only runs the steps.
#ifndef KVCAL_APP_FAILURE_GUARD_H_
#define KVCAL_APP_FAILURE_GUARD_H_

#include <functional>

#include "platform/console.h"

namespace kvcal {

// steps' status, or 3 (the file failure's) with the line on errors.
int guard_failures(const std::function<int()>& steps, console& errors);

}  // namespace kvcal

#endif  // KVCAL_APP_FAILURE_GUARD_H_
