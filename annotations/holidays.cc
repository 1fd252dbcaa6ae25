#include "annotations/holidays.h"

#include "annotations/dated_line.h"
#include "annotations/slot_text.h"

namespace kvcal {

// 振替休日 in Shift_JIS, stored without a line end.
const char* const substitute_holiday = "\x90\x55\x91\xD6\x8B\x78\x93\xFA";

void read_coment(cal_state& st, file_system& fs) {
  std::unique_ptr<record_reader> in = open_data_file(st, fs, "kv_holdy.dat");
  if (!in) return;
  std::string line;
  while (in->next(line)) {
    int d = read_day(st, line);
    if (d == 0) continue;
    st.h_f[d] = 1;
    store_slot(st.d_hlday[d], text_from(line, 6), hlday_capacity);
    if (st.w_day[d] == 0 && d < 31) {  // a holiday on a Sunday: the next day is one too
      st.h_f[d + 1] = 1;
      st.d_hlday[d + 1] = substitute_holiday;
    }
  }
}

}  // namespace kvcal
