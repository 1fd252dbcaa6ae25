/*
 * Reads the system time as a local date, shifting tm's years since 1900 and months from 0.
 */
#include <ctime>

#include "platform/clock.h"

namespace kvcal {

local_date today() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_s(&tm, &now);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace kvcal
