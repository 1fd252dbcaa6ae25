/*
 * Ties each month item to the day text it shows and the placeholder kinds that draw it, and
 * answers questions from that one table. item_forms turns an item's kinds into the placeholder
 * forms a template writes. shows looks only at the month's data, while drew and drew_any look only
 * at what the drawing filled, so the two answers are independent of each other.
 */
#include "check/month_items.h"

namespace kvcal {
namespace {

// Rows stand in the order of the month_item enumerators, because row_of indexes by the
// enumerator's value; an item added or moved in one place must be added or moved in the other.
const std::array<month_item_row, month_item_count> rows = [] {
  using enum placeholder_kind;
  using m = check_msg::id;
  return std::array<month_item_row, month_item_count>{{
      {m::page_item_weekdays, nullptr, {weekday}},
      {m::page_item_days, nullptr, {day_number, grid_day, filled_day}},
      {m::page_item_holidays, &day_view::holiday_name, {holiday, grid_holiday}},
      {m::noun_events, &day_view::event, {event, grid_event}},
      {m::noun_topics, &day_view::topic, {topic, grid_topic}},
      {m::page_item_rokuyo, &day_view::rokuyo, {rokuyo, grid_rokuyo}},
      {m::page_item_terms, &day_view::term, {term, grid_term}},
      {m::page_item_lunar, &day_view::lunar_date, {lunar_date, grid_lunar_date}},
      {m::page_item_moon, &day_view::phase, {moon_phase, grid_moon_phase}},
      {m::page_item_sexagenary,
       &day_view::sexagenary,
       {sexagenary, grid_sexagenary, branch, grid_branch}},
      {m::page_item_rekichu,
       &day_view::rekichu,
       {rekichu, grid_rekichu, senjitsu, grid_senjitsu, choku, grid_choku}},
      {m::page_item_era, nullptr, {era_year, era_number, day_era, grid_era}},
      {m::page_item_year_sexagenary, nullptr, {year_sexagenary}},
      {m::page_item_beside_days, nullptr, {beside_day}},
      {m::page_item_beside_titles, nullptr, {beside_month, beside_year, beside_era}},
  }};
}();

}  // namespace

const month_item_row& row_of(month_item item) {
  return rows[static_cast<std::size_t>(item)];
}

std::string item_forms(month_item item, std::size_t kinds) {
  const month_item_row& row = row_of(item);
  std::string out;
  for (std::size_t k = 0; k < kinds && k < row.kinds.size(); ++k) {
    if (row.kinds[k] == placeholder_kind::none) break;
    // The search goes on after a match, since placeholders can share a kind: the single kind of
    // beside_days gives a form for each of the two months beside.
    for (const placeholder& r : placeholders) {
      if (r.kind != row.kinds[k]) continue;
      out = out.empty() ? r.example : say(check_msg::page_list_comma, {out, r.example});
    }
  }
  return out;
}

bool shows(month_item item, const month_view& m) {
  using enum month_item;
  // Items kept by month rather than by day are settled before the test for a null text below:
  // their rows have a null text too and would otherwise count as shown for any month.
  if (item == era_years) return !m.era.empty();
  if (item == year_sexagenaries) return !m.year_sexagenary.empty();
  if (item == beside_days || item == beside_titles) {
    return m.beside[previous_month].shown || m.beside[next_month].shown;
  }
  const month_item_row& row = row_of(item);
  if (!row.text) return true;
  for (const day_view& v : m.days) {
    if (!(v.*row.text).empty()) return true;
  }
  return false;
}

bool drew(const drawn_days& drawn, month_item item, int d, int from) {
  for (placeholder_kind k : row_of(item).kinds) {
    if (k != placeholder_kind::none && drawn.drew(k, d, from)) return true;
  }
  return false;
}

bool drew_any(const drawn_days& drawn, month_item item, int from) {
  for (placeholder_kind k : row_of(item).kinds) {
    if (k != placeholder_kind::none && drawn.drew_any(k, from)) return true;
  }
  return false;
}

}  // namespace kvcal
