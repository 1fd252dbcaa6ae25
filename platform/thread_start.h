// Starting threads that never take the process's stop signals. A thread inherits the signal mask
// of the thread that starts it, so threads started inside start_without_stops() keep SIGTERM,
// SIGINT and SIGHUP blocked for good, and the stop handler (guard_outputs) always runs on the
// thread that started them, never on a worker while another signal's handler is at work.
// Windows runs its console handler on a thread of its own: there the threads start as they are.
#ifndef KVCAL_PLATFORM_THREAD_START_H_
#define KVCAL_PLATFORM_THREAD_START_H_

#include <functional>

namespace kvcal {

// Calls start with the stop signals blocked on the calling thread, and restores its mask after.
void start_without_stops(const std::function<void()>& start);

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_THREAD_START_H_
