#include "annotations/dated_line.h"

#include "text/text.h"

namespace kvcal {

std::string_view text_from(std::string_view line, std::size_t from) {
  return from < line.size() ? line.substr(from) : std::string_view();
}

int read_day(const cal_state& st, std::string_view line) {
  if (number_at(line, 0) != st.ob_month) return 0;
  int d = number_at(text_from(line, 3).substr(0, 2), 0);
  return d >= 1 && d <= 31 ? d : 0;
}

}  // namespace kvcal
