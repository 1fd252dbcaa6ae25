// The DOS program's runtime (dos/runtime.cc): memory, and how the standard library's failures end
// the program. The end of a failed run belongs to the platform (platform/failed_run.h), above this
// layer: the program hands it in here before its run.
#ifndef KVCAL_DOS_RUNTIME_H_
#define KVCAL_DOS_RUNTIME_H_

#include <string_view>

namespace kvcal::dos {

// What ends the program when memory runs out or the standard library fails: given the line for
// standard error, it prints it, removes the temporary files being written and exits with status
// 3. Until one is handed in, the line is written to standard error and the program exits with
// status 3.
using failed_run_end = void (*)(std::string_view line);
void set_failed_run_end(failed_run_end end);

}  // namespace kvcal::dos

#endif  // KVCAL_DOS_RUNTIME_H_
