// How a run of either program ends when it cannot go on: a file that cannot be read or written
// (file_error) or memory that runs out ends it with one line on the error stream, "PROGRAM:
// what went wrong", and the status of a failed run. Both programs run their work through this one
// ladder, so they fail alike.
#ifndef KVCAL_PLATFORM_FAILURE_LINE_H_
#define KVCAL_PLATFORM_FAILURE_LINE_H_

#include <new>
#include <ostream>

#include "platform/file_system.h"

namespace kvcal {

// Returns what body returns, or failed after the one line when body throws file_error or
// std::bad_alloc. A report written to report before the failure is flushed first, so that the
// line stands after it.
template <class Body>
int with_failure_line(const char* program, std::ostream& errors, int failed, Body&& body,
                      std::ostream* report = nullptr) {
  try {
    return body();
  } catch (const file_error& e) {
    if (report) report->flush();
    errors << program << ": " << e.what() << '\n';
  } catch (const std::bad_alloc&) {
    if (report) report->flush();
    errors << program << ": out of memory\n";
  }
  return failed;
}

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_FAILURE_LINE_H_
