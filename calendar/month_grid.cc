#include "calendar/month_grid.h"

#include "civil/civil_date.h"

namespace kvcal {
namespace {

// The days of the target month. The drawing format has it so: a month outside 1 to 12, which
// the grid lies as the month it carries into, has 31 days.
std::uint8_t days_in(const cal_state& st) {
  if (st.ob_month < 1 || st.ob_month > 12) return 31;
  return static_cast<std::uint8_t>(civil::days_in_month(st.ob_year, st.ob_month));
}

}  // namespace

int first_weekday(int y, int m) {
  civil::year_month c = civil::carried(y, m);
  return civil::weekday_of(civil::days_from_civil(c.year, c.month, 1));
}

year_and_month month_beside(int y, int m, int step) {
  civil::year_month c = civil::carried(y, static_cast<long>(m) + step);
  auto year = static_cast<std::uint16_t>(static_cast<unsigned long>(c.year));
  return {static_cast<std::int16_t>(year), static_cast<std::int16_t>(c.month)};
}

void set_cal(cal_state& st) {
  int first = first_weekday(st.ob_year, st.ob_month);
  st.w_day[1] = static_cast<std::uint8_t>(first);
  for (int d = 2; d < day_slots; ++d) {
    st.w_day[d] = st.w_day[d - 1] == 6 ? 0 : static_cast<std::uint8_t>(st.w_day[d - 1] + 1);
  }
  st.end_day = days_in(st);
  for (int d = st.end_day + 1; d < day_slots; ++d) st.w_day[d] = no_day;
  st.w_w = {};
  int row = 0;
  int col = first;
  for (int d = 1; d <= st.end_day; ++d) {
    // Wrapping before the store means a month ending on Saturday opens no extra row.
    if (col == 7) col = 0, ++row;
    st.w_w[row][col++] = static_cast<std::int16_t>(d);
  }
}

const almanac::month_almanac& set_sky(cal_state& st) {
  if (!st.sky_set) st.sky = almanac::almanac_of_month(st.ob_year, st.ob_month), st.sky_set = true;
  return st.sky;
}

}  // namespace kvcal
