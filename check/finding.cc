/*
 * Maps each level to its fixed lower-case word, and any other value to an empty string.
 */
#include "check/finding.h"

namespace kvcal {

const char* level_name(level l) {
  switch (l) {
    case level::note:
      return "note";
    case level::hint:
      return "hint";
    case level::warning:
      return "warning";
    case level::error:
      return "error";
  }
  return "";
}

}  // namespace kvcal
