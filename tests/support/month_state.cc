/*
 * Builds calendar states for tests: a bare month first, then optional December 1995 annotations or
 * neighbouring months on top.
 */
#include "tests/support/month_state.h"

#include <cstdint>
#include <utility>

#include "annotations/neighbour_months.h"
#include "calendar/month_grid.h"

namespace kvcal {

cal_state month_state(int year, int month, std::string dat_path) {
  cal_state st;
  st.ob_year = static_cast<std::int16_t>(year);
  st.ob_month = static_cast<std::int16_t>(month);
  st.dat_path = std::move(dat_path);
  // Works from the year and month in st, so both are set first.
  set_cal(st);
  return st;
}

cal_state december_1995() {
  cal_state st = month_state(1995, 12);
  // Pens are characters: entry 0 gets '2', entries 1 to 6 '1', entry 7 '3'.
  for (int i = 0; i < 8; ++i) st.pen_w_day[i] = "21111113"[i];
  st.h_f[23] = 1;
  st.d_hlday[23] = "\x93\x56\x8D\x63\x92\x61\x90\xB6\x93\xFA\n";  // 天皇誕生日
  st.d_myevent[24] = " party\n";
  st.d_topic[1] = "topic\n";
  return st;
}

void lay_months_beside(cal_state& st) {
  // Each neighbour is derived from st, which must already hold its target month.
  for (which_neighbour k : {previous_month, next_month})
    keep_neighbour(st, k, neighbour_state(st, k));
}

}  // namespace kvcal
