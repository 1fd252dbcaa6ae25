// What the drawing draws, as the template transformer filled its placeholders for the month: for
// each kind of placeholder (placeholders.h) and whose month it shows (the target month's, the
// month before's or after's), the days it filled, and whether it filled one that names no day
// (\y, "$, "pm ...). A placeholder whose day lies past the month or whose cell is empty fills
// nothing. The month page reads it to mark what it shows and the drawing does not draw.
//
// drawn_days takes the outcomes one record at a time, from the transformer's pass over the
// drawing that kvcheck's explanation makes where the run hands it the records.
#ifndef KVCAL_CHECK_DRAWN_DAYS_H_
#define KVCAL_CHECK_DRAWN_DAYS_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "calendar/cal_state.h"
#include "exchange/template_transformer.h"

namespace kvcal {

// How many kinds of placeholder there are: one more than the last the table names.
inline constexpr std::size_t placeholder_kinds = [] {
  std::size_t n = 0;
  for (const placeholder& r : placeholders) n = std::max(n, static_cast<std::size_t>(r.kind) + 1);
  return n;
}();

class drawn_days {
 public:
  // What the transformer did with one record.
  void saw(const record_outcome& o) {
    if (o.placeholder == placeholder_kind::none || o.result != record_outcome::filled) return;
    if (o.day < 0 || o.day > 31 || o.from > 2) return;
    filled_[static_cast<std::size_t>(o.placeholder)][o.from] |= std::uint32_t{1} << o.day;
  }
  // Whether a placeholder of kind filled day d (1 to 31; 0: one that names no day) of the month
  // from (0 the target month's, previous_month + 1 or next_month + 1 the month before's or
  // after's).
  bool drew(placeholder_kind kind, int d, int from = 0) const {
    return d >= 0 && d <= 31 && from >= 0 && from <= 2 &&
           (filled_[static_cast<std::size_t>(kind)][from] >> d & 1) != 0;
  }
  // Whether a placeholder of kind filled anything of the month from.
  bool drew_any(placeholder_kind kind, int from = 0) const {
    return from >= 0 && from <= 2 && filled_[static_cast<std::size_t>(kind)][from] != 0;
  }

 private:
  std::array<std::array<std::uint32_t, 3>, placeholder_kinds> filled_{};
};

}  // namespace kvcal

#endif  // KVCAL_CHECK_DRAWN_DAYS_H_
