#include <new>
#include <string>

#include "platform/core_messages.h"
#include "platform/failure_guard.h"
#include "platform/file_system.h"

namespace kvcal {

int guard_failures(const char* program, int failed, const std::function<int()>& steps,
                   console& errors) {
  try {
    return steps();
  } catch (const file_error& e) {
    errors.put(std::string(program) + ": " + e.what() + "\n");
    return failed;
  } catch (const std::bad_alloc&) {
    // Nothing is written either: the output being made is removed as the run unwinds.
    errors.put(std::string(program) + ": " + say(core_msg::out_of_memory) + "\n");
    return failed;
  }
}

}  // namespace kvcal
