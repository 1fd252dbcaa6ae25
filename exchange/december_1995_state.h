// The calendar state the transformer's tests fill drawings from: December 1995 (the 1st a
// Friday), pens 21111113, a holiday on the 23rd, an event on the 24th and a topic on the 1st.
#ifndef KVCAL_EXCHANGE_DECEMBER_1995_STATE_H_
#define KVCAL_EXCHANGE_DECEMBER_1995_STATE_H_

#include "calendar/cal_state.h"
#include "calendar/month_grid.h"

namespace kvcal {

inline cal_state december_1995() {
  cal_state st;
  st.ob_year = 1995;
  st.ob_month = 12;
  set_cal(st);
  for (int i = 0; i < 8; ++i) st.pen_w_day[i] = "21111113"[i];
  st.h_f[23] = 1;
  st.d_hlday[23] = "\x93\x56\x8D\x63\x92\x61\x90\xB6\x93\xFA\n";  // 天皇誕生日
  st.d_myevent[24] = " party\n";
  st.d_topic[1] = "topic\n";
  return st;
}

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_DECEMBER_1995_STATE_H_
