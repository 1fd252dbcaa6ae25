// DOS's clock: the date it keeps (int 21h, 2Ah), local as DOS knows no other.
#include "dos/dos_calls.h"
#include "platform/clock.h"

namespace kvcal {

local_date today() {
  dos::regs r;
  r.ax = 0x2A00;
  dos::int21(r);
  return {r.cx, r.dx >> 8, r.dx & 0xFF};
}

}  // namespace kvcal
