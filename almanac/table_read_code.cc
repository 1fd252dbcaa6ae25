// The DOS program's side: the table lies in the far code segment (the section the table's maker
// names), and so does this code, which reads it through CS. Code of the other segment taking the
// table's address would fail the link (dos/kvcal.ld).
#include "almanac/table_read.h"

namespace kvcal::almanac {

std::uint16_t read_table(const std::uint16_t* at) {
  std::uint16_t w;
  asm("movw %%cs:(%1), %0" : "=r"(w) : "r"(at), "m"(*at));
  return w;
}

std::uint8_t read_table(const std::uint8_t* at) {
  std::uint8_t b;
  asm("movb %%cs:(%1), %0" : "=q"(b) : "r"(at), "m"(*at));
  return b;
}

}  // namespace kvcal::almanac
