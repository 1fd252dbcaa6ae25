#include "exchange/month_spec.h"

#include "text/text.h"

namespace kvcal {
namespace {

// The drawing format has it so: pens are copied as they stand, a space or a line end included.
void set_pens(cal_state& st, std::string_view text, std::size_t from) {
  for (std::size_t i = 0; i < st.pen_w_day.size(); ++i) st.pen_w_day[i] = byte_at(text, from + i);
}

// The clock-relative forms: this month moved by the number at position 2.
void set_relative(cal_state& st, std::string_view text, local_date today) {
  st.ob_year = wrap16(today.year);
  st.ob_month = wrap16(today.month);
  std::int16_t n = number_at(text, 2);
  // The drawing format has it so: offset 0 takes the pens from position 3, so "$t+0/" reads "0/".
  if (n == 0) return set_pens(st, text, 3);
  st.ob_month = wrap16(st.ob_month + n);
  while (st.ob_month > 12)
    st.ob_month = wrap16(st.ob_month - 12), st.ob_year = wrap16(st.ob_year + 1);
  while (st.ob_month <= 0)
    st.ob_month = wrap16(st.ob_month + 12), st.ob_year = wrap16(st.ob_year - 1);
  std::size_t slash = text.find('/');
  if (slash != std::string_view::npos) set_pens(st, text, slash + 1);
}

}  // namespace

std::size_t month_spec_at(std::string_view rec) {
  bool text_record = rec.size() >= 2 && rec[0] == 'c' && rec[1] == 'h';
  return text_record ? rec.find('$') : std::string_view::npos;
}

void set_ym(cal_state& st, std::string_view text, local_date today) {
  std::int16_t y = number_at(text, 1);
  st.ob_year = y;
  if (y >= 100) {
    st.ob_month = number_at(text, 6);
    set_pens(st, text, 9);
  } else if (y >= 1) {
    st.ob_year = wrap16(1900 + y);
    st.ob_month = number_at(text, 4);
    set_pens(st, text, 7);
  } else if (byte_at(text, 1) == 't' || byte_at(text, 1) == 'T') {
    set_relative(st, text, today);
  }
}

bool read_month_spec(cal_state& st, std::string_view rec, local_date today) {
  std::size_t dollar = month_spec_at(rec);
  if (dollar == std::string_view::npos) return false;
  set_ym(st, rec.substr(dollar), today);
  return true;
}

}  // namespace kvcal
