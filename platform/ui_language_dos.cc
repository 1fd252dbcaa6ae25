#include "dos/dos_calls.h"
#include "platform/ui_language.h"

namespace kvcal {

// The country (int 21h, 38h, with its 34-byte answer) and the active code page (int 21h, 6601h,
// DOS 3.3 on); a call that fails leaves English.
environment_language language_of_environment() {
  char info[34];
  dos::regs country;
  country.ax = 0x3800;
  country.dx = dos::offset_of(info);
  if (!dos::int21(country)) return {};
  dos::regs page;
  page.ax = 0x6601;
  if (!dos::int21(page)) return {};
  return language_of_dos(country.bx, page.bx);
}

console_encoding platform_japanese_encoding() {
  return console_encoding::shift_jis;
}

}  // namespace kvcal
