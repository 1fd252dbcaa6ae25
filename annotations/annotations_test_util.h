// Shared set-up for the annotation readers' tests: a calendar state for a month with its grid,
// and a memory file system holding a data directory.
#ifndef KVCAL_ANNOTATIONS_ANNOTATIONS_TEST_UTIL_H_
#define KVCAL_ANNOTATIONS_ANNOTATIONS_TEST_UTIL_H_

#include <string>

#include "calendar/month_grid.h"
#include "platform/memory_file_system.h"

namespace kvcal {

inline cal_state month_of(int year, int month) {
  cal_state st;
  st.ob_year = static_cast<std::int16_t>(year);
  st.ob_month = static_cast<std::int16_t>(month);
  st.dat_path = "C:\\CALDATA\\";
  set_cal(st);
  return st;
}

// Lines joined with CR LF, as a user's editor writes them.
inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_ANNOTATIONS_TEST_UTIL_H_
