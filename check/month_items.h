// What the reports show of the month, each drawn by the placeholders of its kinds (placeholders.h):
// the weekday names, the day numbers, the holiday names, events and topics, the almanac's texts,
// the era year and the year's 干支, the months beside. Both the month page and the text report's
// notes ask this one table which kinds draw what they show, and drawn_days what the drawing's
// placeholders filled.
#ifndef KVCAL_CHECK_MONTH_ITEMS_H_
#define KVCAL_CHECK_MONTH_ITEMS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "check/check_messages.h"
#include "check/drawn_days.h"
#include "check/month_view.h"
#include "exchange/placeholders.h"

namespace kvcal {

enum class month_item : std::uint8_t {
  weekday_names,
  day_numbers,
  holiday_names,
  events,
  topics,
  rokuyo_texts,
  term_texts,
  lunar_dates,
  moon_phases,
  day_sexagenaries,
  rekichu_texts,
  era_years,
  year_sexagenaries,
  beside_days,
  beside_titles,
};
inline constexpr std::size_t month_item_count =
    static_cast<std::size_t>(month_item::beside_titles) + 1;

// The items computed from the calendar alone, with no file: the almanac, the 干支 and 暦注, the
// era year.
inline constexpr std::array<month_item, 8> almanac_items = {
    month_item::rokuyo_texts, month_item::term_texts,       month_item::lunar_dates,
    month_item::moon_phases,  month_item::day_sexagenaries, month_item::rekichu_texts,
    month_item::era_years,    month_item::year_sexagenaries};

struct month_item_row {
  check_msg::id name;           // "the holiday names", "events" ...
  std::string day_view::*text;  // the text it shows of each day; nullptr for the page's own
  std::array<placeholder_kind, 6> kinds;  // the kinds that draw it, up to none
};

const month_item_row& row_of(month_item item);

// The placeholders of the item's first `kinds` kinds, as a template writes them: "pd24, "nd24
// for the days beside; "m5, "md24 for events with two.
std::string item_forms(month_item item, std::size_t kinds = 1);

// Whether the reports show anything of the item for the month m.
bool shows(month_item item, const month_view& m);

// Whether a placeholder of the item's kinds filled day d (0: one that names no day) of the
// month from (0 the target month's, previous_month + 1 or next_month + 1), or anything of it.
bool drew(const drawn_days& drawn, month_item item, int d, int from = 0);
bool drew_any(const drawn_days& drawn, month_item item, int from = 0);

}  // namespace kvcal

#endif  // KVCAL_CHECK_MONTH_ITEMS_H_
