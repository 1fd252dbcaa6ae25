#include "annotations/topics.h"

namespace kvcal {

void read_topic(cal_state&, file_system&) {}

}  // namespace kvcal
