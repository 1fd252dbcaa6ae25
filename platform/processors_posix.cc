// POSIX side of the processors: the affinity mask where the C library has sched_getaffinity
// (KVCAL_HAVE_SCHED_GETAFFINITY, tried by the build), else the processors the system has.
#include <thread>

#include "platform/processors.h"

#if KVCAL_HAVE_SCHED_GETAFFINITY
#include <sched.h>
#endif

namespace kvcal {

unsigned usable_processors() {
#if KVCAL_HAVE_SCHED_GETAFFINITY
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&set));
  }
#endif
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

}  // namespace kvcal
