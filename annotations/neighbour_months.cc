/*
 * Splits the work on a month beside the target around the holiday reading: the first function lays
 * out a fresh state, the caller reads holidays into it, and the second condenses it.
 */
#include "annotations/neighbour_months.h"

#include "calendar/month_grid.h"

namespace kvcal {

cal_state neighbour_state(const cal_state& st, which_neighbour k) {
  // Indexed by k, so previous_month must be 0 and next_month 1.
  constexpr int steps[2] = {-1, 1};
  year_and_month ym = month_beside(st.ob_year, st.ob_month, steps[k]);
  cal_state beside;
  beside.ob_year = ym.year;
  beside.ob_month = ym.month;
  beside.dat_path = st.dat_path;
  set_cal(beside);
  return beside;
}

void keep_neighbour(cal_state& st, which_neighbour k, const cal_state& beside) {
  neighbour_month& n = st.nb_month[k];
  n = {beside.ob_year, beside.ob_month, beside.end_day, {}, 0};
  for (int cell = 0; cell < 42; ++cell) {
    n.grid[cell / 7][cell % 7] = static_cast<std::uint8_t>(beside.w_w[cell / 7][cell % 7]);
  }
  for (int d = 1; d <= beside.end_day; ++d) {
    // Bit d stands for day d, so the 3rd sets 8; bit 0 stays clear and day 31 still fits.
    if (beside.h_f[d] == 1) n.holidays |= std::uint32_t{1} << d;
  }
}

}  // namespace kvcal
