#include "annotations/holiday_laws.h"

namespace kvcal {
namespace {

bool later_law(const cal_state& st) {
  return st.ob_year >= later_law_year;
}

void mark(cal_state& st, int day, const char* name) {
  st.h_f[day] = 1;
  st.d_hlday[day] = name;
}

// Each Sunday among the listed holidays gives the first following day of the month that is not
// yet a holiday; none when the rest of the month is all holidays.
void later_substitutes(cal_state& st, const std::array<std::uint8_t, day_slots>& listed) {
  for (int d = 1; d <= st.end_day; ++d) {
    if (listed[d] != 1 || st.w_day[d] != 0) continue;
    int s = d + 1;
    while (s <= st.end_day && st.h_f[s] == 1) ++s;
    if (s <= st.end_day) mark(st, s, substitute_holiday);
  }
}

// A day that is no holiday, with a listed holiday on either side (substitutes do not count).
void citizens_holidays(cal_state& st, const std::array<std::uint8_t, day_slots>& listed) {
  for (int d = 2; d < st.end_day; ++d) {
    if (st.h_f[d] != 1 && listed[d - 1] == 1 && listed[d + 1] == 1) mark(st, d, citizens_holiday);
  }
}

}  // namespace

// 振替休日 in Shift_JIS.
const char* const substitute_holiday = "\x90\x55\x91\xD6\x8B\x78\x93\xFA";

// 国民の休日 in Shift_JIS.
const char* const citizens_holiday = "\x8D\x91\x96\xAF\x82\xCC\x8B\x78\x93\xFA";

void substitute_on_listing(cal_state& st, int day) {
  if (later_law(st)) return;
  // Day 0 is the discard slot of rules that select no day: it has no weekday to speak of.
  if (day >= 1 && day < 31 && st.w_day[day] == 0) mark(st, day + 1, substitute_holiday);
}

void holidays_after_listing(cal_state& st) {
  if (!later_law(st)) return;
  const std::array<std::uint8_t, day_slots> listed = st.h_f;
  later_substitutes(st, listed);
  citizens_holidays(st, listed);
}

}  // namespace kvcal
