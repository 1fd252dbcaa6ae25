#include "calendar/cal_state.h"

namespace kvcal {

char pen_of_day(const cal_state& st, int d) {
  if (st.h_f[d] == 1) return st.pen_w_day[7];
  std::uint8_t w = st.w_day[d];
  return w < 7 ? st.pen_w_day[w] : '\0';
}

}  // namespace kvcal
