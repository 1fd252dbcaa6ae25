#include <new>
#include <string>

#include "app/failure_guard.h"
#include "app/run.h"
#include "platform/file_system.h"

namespace kvcal {

int guard_failures(const std::function<int()>& steps, console& errors) {
  try {
    return steps();
  } catch (const file_error& e) {
    errors.put(std::string("kvcal: ") + e.what() + "\n");
    return run_file_failure;
  } catch (const std::bad_alloc&) {
    // Nothing is written either: the output being made is removed as the run unwinds.
    errors.put("kvcal: out of memory\n");
    return run_file_failure;
  }
}

}  // namespace kvcal
