/*
 * Counts the set bits of the process affinity mask, else takes the C++ library's count.
 */
#include <windows.h>

#include <bitset>
#include <thread>

#include "platform/processors.h"

namespace kvcal {

unsigned usable_processors() {
  DWORD_PTR process = 0, system = 0;
  // The mask is zero when the process's threads span several processor groups.
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return static_cast<unsigned>(std::bitset<8 * sizeof process>(process).count());
  }
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

}  // namespace kvcal
