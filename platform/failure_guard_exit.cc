/*
 * Runs the steps and passes their status on, catching nothing.
 */
#include "platform/failure_guard.h"

namespace kvcal {

int guard_failures(const char*, int, const std::function<int()>& steps, console&) {
  return steps();
}

}  // namespace kvcal
