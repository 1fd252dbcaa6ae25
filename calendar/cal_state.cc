/*
 * Finds a day's text type; both day lookups just gather a weekday and a holiday flag for pen_of.
 */
#include "calendar/cal_state.h"

namespace kvcal {

char pen_of(const cal_state& st, std::uint8_t w, bool holiday) {
  if (holiday) return st.pen_w_day[7];
  // Entry 7 belongs to holidays, so no_day must not index the table.
  return w < 7 ? st.pen_w_day[w] : '\0';
}

char pen_of_day(const cal_state& st, int d) {
  return pen_of(st, st.w_day[d], st.h_f[d] == 1);
}

char pen_of_neighbour_day(const cal_state& st, const neighbour_month& n, int r, int c) {
  return pen_of(st, static_cast<std::uint8_t>(c), n.holiday(n.grid[r][c]));
}

}  // namespace kvcal
