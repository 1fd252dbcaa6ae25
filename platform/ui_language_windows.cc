#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "platform/ui_language.h"

namespace kvcal {

// The console's output code page, or the ANSI code page where there is no console.
environment_language language_of_environment() {
  UINT cp = GetConsoleOutputCP();
  if (cp == 0) cp = GetACP();
  return language_of_windows(GetUserDefaultUILanguage(), cp);
}

console_encoding platform_japanese_encoding() {
  return console_encoding::utf8;
}

}  // namespace kvcal
