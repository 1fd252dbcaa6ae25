// The processors this process may run on: what the system lets it use, which on a machine shared
// through an affinity mask is fewer than the machine has. At least 1.
#ifndef KVCAL_PLATFORM_PROCESSORS_H_
#define KVCAL_PLATFORM_PROCESSORS_H_

namespace kvcal {

unsigned usable_processors();

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_PROCESSORS_H_
