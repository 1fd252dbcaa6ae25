// The month as kvcal fills it, read off the calendar state after every step a run takes: the
// grid, and each day's weekday, pen, holiday name, event and topic as the template transformer
// writes them, and its almanac (六曜, solar term or seasonal day, lunar date, moon phase, 干支 and
// 暦注) as the month's fill takes it from the almanac, with the moon's age at noon, and the era
// year and the year's 干支. Both reports show it; the
// tests compare it with what kvcal writes.
#ifndef KVCAL_CHECK_MONTH_VIEW_H_
#define KVCAL_CHECK_MONTH_VIEW_H_

#include <array>
#include <string>
#include <vector>

#include "calendar/cal_state.h"

namespace kvcal {

struct day_view {
  int day = 0;
  int weekday = 0;  // 0 Sunday to 6 Saturday
  char pen = '\0';  // the text type of its day number; NUL: none
  bool holiday = false;
  std::string holiday_name, event, topic;  // the slot texts, line end included when they have one
  std::string rokuyo, term, lunar_date, phase;  // the almanac's texts; empty outside its years
  std::string sexagenary, rekichu;              // its 干支 and its 暦注 joined, the same
  int moon_age = -1;  // the moon's age at noon in tenths of a day; -1 outside the almanac's years

  bool operator==(const day_view&) const = default;
};

// A month beside the one shown, as its small calendar draws it ("pdRC, "ndRC): each cell's day
// and that day's pen and holiday flag; shown = false when it was not worked out.
struct small_month_view {
  bool shown = false;
  int year = 0, month = 0;
  std::array<std::array<std::int16_t, 7>, 6> grid{};  // rows of weeks, Sunday first; 0 empty
  std::array<char, 32> pens{};                        // by day, 1 to its last day
  std::array<bool, 32> holidays{};
};

struct month_view {
  int year = 0, month = 0;
  std::string era, year_sexagenary;  // the era year of its 1st and the year's 干支; empty outside
                                     // the almanac's years
  std::array<char, 8> pens{};        // Sunday to Saturday, then holidays
  std::array<std::array<std::int16_t, 7>, 6> grid{};  // rows of weeks, Sunday first; 0 empty
  std::vector<day_view> days;                         // 1 to the month's last day
  std::array<small_month_view, 2> beside;             // the month before, the month after
};

month_view view_of(const cal_state& st);

// The moon's age as the reports write it: "12.3".
std::string moon_age_shown(int tenths);

// Names of the months and weekdays, for the reports, in the language set.
const char* month_name(int month);       // "January"; "month N" outside 1 to 12 is the caller's
const char* weekday_short(int weekday);  // "Sun"
const char* weekday_long(int weekday);   // "Sunday"

// "December 1995" (in Japanese 1995年12月); a month outside 1 to 12 as "month 13 of 1995".
std::string month_title(int year, int month);

// A pen as the reports write it: the character, or "none", "space", "line end".
std::string pen_shown(char pen);

// The line of the text report for one day: weekday, pen, holiday, event, topic, then within the
// almanac's years its 六曜, solar term or seasonal day, lunar date, and the moon's age and phase.
std::string day_line(const day_view& d);

// The text report's small calendar: a heading of weekdays and one line a week, holidays marked
// with "*".
std::vector<std::string> calendar_lines(const month_view& m);

}  // namespace kvcal

#endif  // KVCAL_CHECK_MONTH_VIEW_H_
