/*
 * Runs the callback directly on the calling thread; its exceptions pass through.
 */
#include "platform/thread_start.h"

namespace kvcal {

void start_without_stops(const std::function<void()>& start) {
  start();
}

}  // namespace kvcal
