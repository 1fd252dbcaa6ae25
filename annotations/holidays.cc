#include "annotations/holidays.h"

namespace kvcal {

void read_coment(cal_state&, file_system&) {}

}  // namespace kvcal
