#include "annotations/my_events.h"

namespace kvcal {

void read_myevent(cal_state&, file_system&) {}

}  // namespace kvcal
