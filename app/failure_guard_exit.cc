/*
 * Hands back the status of steps and leaves errors unused.
 */
#include "app/failure_guard.h"

namespace kvcal {

int guard_failures(const std::function<int()>& steps, console&) {
  return steps();
}

}  // namespace kvcal
