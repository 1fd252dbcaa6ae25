// Anniversary years: an event text naming the year something began ("Taro $1960") shows how many
// years have passed in the target year ("Taro 35" in 1995).
#ifndef KVCAL_ANNOTATIONS_ANNIVERSARY_H_
#define KVCAL_ANNOTATIONS_ANNIVERSARY_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "calendar/cal_state.h"

namespace kvcal {

// Where an event text names the year something began: its first dollar sign, and the bytes after
// it that are read as the year, at most four.
struct anniversary_year {
  std::size_t dollar = 0;
  std::string_view written;  // the bytes read as the year
  int year = 0;              // as the number rule reads them
  bool four_digits = false;  // written is four digits
};
std::optional<anniversary_year> anniversary_year_in(std::string_view text);

// Expands the first dollar sign of each event text of days 1 to end_day.
void mac_read(cal_state& st);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_ANNIVERSARY_H_
