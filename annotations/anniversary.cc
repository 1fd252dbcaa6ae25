/*
 * Replaces a dollar sign and the year after it in each event text of the month by the years passed
 * since. The search returns a view into the text, so the new text is built apart and stored last.
 */
#include "annotations/anniversary.h"

#include <string>

#include "annotations/slot_text.h"
#include "text/text.h"

namespace kvcal {
namespace {

// "$YYYY" becomes the years from YYYY to the target year; the text around it stays.
void expand_first_dollar(const cal_state& st, std::string& text) {
  std::optional<anniversary_year> a = anniversary_year_in(text);
  if (!a) return;
  int years = st.ob_year - a->year;
  std::string expanded = text.substr(0, a->dollar);
  append_decimal(expanded, years);
  // Skips as many bytes as were read, digits or not, so a line end among those four goes too.
  expanded += std::string_view(text).substr(a->dollar + 1 + a->written.size());
  // The text can grow: "$1" is two bytes, but 1995 - 1 gives the four of "1994".
  store_slot(text, expanded, myevent_capacity);
}

}  // namespace

std::optional<anniversary_year> anniversary_year_in(std::string_view text) {
  std::size_t dollar = text.find('$');
  if (dollar == std::string_view::npos) return std::nullopt;
  anniversary_year a;
  a.dollar = dollar;
  a.written = text.substr(dollar + 1, 4);
  a.year = number_at(a.written, 0);
  a.four_digits = a.written.size() == 4;
  for (char c : a.written) a.four_digits = a.four_digits && c >= '0' && c <= '9';
  return a;
}

void mac_read(cal_state& st) {
  for (int d = 1; d <= st.end_day; ++d) expand_first_dollar(st, st.d_myevent[d]);
}

}  // namespace kvcal
