/*
 * Takes the locale from the process's environment variables and leaves its parsing to
 * language_of_locale.
 */
#include <cstdlib>

#include "platform/ui_language.h"

namespace kvcal {

environment_language language_of_environment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty value is passed over, but "C" ends the search.
    if (value && *value) return language_of_locale(value);
  }
  return {};
}

console_encoding platform_japanese_encoding() {
  return console_encoding::utf8;
}

}  // namespace kvcal
