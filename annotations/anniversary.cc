#include "annotations/anniversary.h"

#include <string>

#include "annotations/slot_text.h"
#include "text/text.h"

namespace kvcal {
namespace {

// "$YYYY" becomes the years from YYYY to the target year; the text around it stays.
void expand_first_dollar(const cal_state& st, std::string& text) {
  std::size_t dollar = text.find('$');
  if (dollar == std::string::npos) return;
  std::string_view year_text = std::string_view(text).substr(dollar + 1, 4);
  int years = st.ob_year - number_at(year_text, 0);
  std::string expanded = text.substr(0, dollar);
  append_decimal(expanded, years);
  expanded += std::string_view(text).substr(dollar + 1 + year_text.size());
  store_slot(text, expanded, myevent_capacity);
}

}  // namespace

void mac_read(cal_state& st) {
  for (int d = 1; d <= st.end_day; ++d) expand_first_dollar(st, st.d_myevent[d]);
}

}  // namespace kvcal
