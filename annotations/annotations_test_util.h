// Shared set-up for the annotation readers' tests: the data directory their memory files stand
// in, and data files' lines as a user writes them (tests/support/crlf.h). Their months come from
// tests/support.
#ifndef KVCAL_ANNOTATIONS_ANNOTATIONS_TEST_UTIL_H_
#define KVCAL_ANNOTATIONS_ANNOTATIONS_TEST_UTIL_H_

#include <string>

#include "platform/memory_file_system.h"
#include "tests/support/crlf.h"
#include "tests/support/month_state.h"

namespace kvcal {

// The data directory of the tests that read data files, as a run's dat_path.
inline const std::string caldata = "C:\\CALDATA\\";

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_ANNOTATIONS_TEST_UTIL_H_
