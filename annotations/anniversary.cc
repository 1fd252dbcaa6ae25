#include "annotations/anniversary.h"

namespace kvcal {

void mac_read(cal_state&) {}

}  // namespace kvcal
