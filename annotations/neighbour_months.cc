#include "annotations/neighbour_months.h"

#include "annotations/holidays.h"
#include "calendar/month_grid.h"

namespace kvcal {
void read_neighbours(cal_state& st, file_system& fs) {
  constexpr int steps[2] = {-1, 1};
  for (int k : {previous_month, next_month}) {
    year_and_month ym = month_beside(st.ob_year, st.ob_month, steps[k]);
    // A state of its own, as a run starts one, read by the same steps.
    cal_state beside;
    beside.ob_year = ym.year;
    beside.ob_month = ym.month;
    beside.dat_path = st.dat_path;
    set_cal(beside);
    read_coment(beside, fs);
    neighbour_month& n = st.nb_month[k];
    n = {ym.year, ym.month, beside.end_day, {}, 0};
    for (int cell = 0; cell < 42; ++cell) {
      n.grid[cell / 7][cell % 7] = static_cast<std::uint8_t>(beside.w_w[cell / 7][cell % 7]);
    }
    for (int d = 1; d <= beside.end_day; ++d) {
      if (beside.h_f[d] == 1) n.holidays |= std::uint32_t{1} << d;
    }
  }
}

}  // namespace kvcal
