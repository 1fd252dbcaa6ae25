/*
 * Works out Gregorian weekdays and lays out the target month. set_cal needs ob_year and ob_month
 * filled in first; the weekday of the 1st then starts both the day table and the grid.
 */
#include "calendar/month_grid.h"

namespace kvcal {
namespace {

long floor_div(long a, long b) {
  // Plain division truncates toward zero; rounding down makes month 0 carry -1, December of the
  // year before.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days from 1970-01-01 to y-m-01 (m 1 to 12) in the proleptic Gregorian calendar.
long days_from_civil(long y, long m) {
  // Years start in March here, which puts the leap day last: March 1 is day 0, January 1 day 306.
  y -= m <= 2;
  long era = floor_div(y, 400);
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool is_leap_year(int y) {
  return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

std::uint8_t days_in(const cal_state& st) {
  switch (st.ob_month) {
    case 2:
      return is_leap_year(st.ob_year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

}  // namespace

int first_weekday(int y, int m) {
  long carried_year = y + floor_div(m - 1, 12);
  long month = m - 12 * floor_div(m - 1, 12);
  long days = days_from_civil(carried_year, month);
  // 1995-12-01 is day 9465, remainder 1, giving 5, Friday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

year_and_month month_beside(int y, int m, int step) {
  long months = static_cast<long>(m) - 1 + step;
  long carry = floor_div(months, 12);
  // The year wraps at 16 bits: 32767 plus one becomes -32768.
  auto year = static_cast<std::uint16_t>(static_cast<unsigned long>(y + carry));
  return {static_cast<std::int16_t>(year), static_cast<std::int16_t>(months - 12 * carry + 1)};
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

}  // namespace kvcal
