#include "check/undrawn_notes.h"

#include "check/check_messages.h"
#include "check/month_items.h"

namespace kvcal {
namespace {

// The texts the data files give the month, by the file they come from, and the notes telling
// one or more of them undrawn.
struct read_item {
  month_item item;
  data_file_read::kind_t file;
  check_msg::id one, many;
};
const read_item read_items[] = {
    {month_item::holiday_names, data_file_read::holidays, check_msg::undrawn_holidays_one,
     check_msg::undrawn_holidays_many},
    {month_item::events, data_file_read::events, check_msg::undrawn_events_one,
     check_msg::undrawn_events_many},
    {month_item::topics, data_file_read::topics, check_msg::undrawn_topics_one,
     check_msg::undrawn_topics_many},
};

// "a, b, c".
std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names)
    out = out.empty() ? n : say(check_msg::page_list_comma, {out, n});
  return out;
}

}  // namespace

void undrawn_notes(const month_view& m, const drawn_days& drawn, const std::string& drawing,
                   const files_of_kind& read, const std::function<void(const finding&)>& emit) {
  std::string title = month_title(m.year, m.month);
  for (const read_item& r : read_items) {
    long days = 0;
    for (const day_view& v : m.days) days += !(v.*row_of(r.item).text).empty();
    if (days == 0 || drew_any(drawn, r.item)) continue;
    // The placeholders of a day and of a grid cell: "m5, "md24.
    emit({level::note, drawing, 0, "",
          say(days == 1 ? r.one : r.many,
              {std::to_string(days), title, listed(read(r.file)), item_forms(r.item, 2)})});
  }
  bool shown = false;
  std::vector<std::string> forms;
  for (month_item item : almanac_items) {
    if (drew_any(drawn, item)) return;
    shown = shown || shows(item, m);
    forms.push_back(item_forms(item));
  }
  if (shown) {
    emit({level::note, drawing, 0, "", say(check_msg::undrawn_almanac, {title, listed(forms)})});
  }
}

}  // namespace kvcal
