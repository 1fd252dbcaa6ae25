// The calendar state: everything a run knows about its target month, in one struct that each step
// is handed. It is created with the initial values below, filled by the month search, the month
// grid and the annotation readers, and read by the template transformer.
//
// Per-day tables have 32 slots indexed by day number; slot 0 is a discard slot that rules whose
// day does not exist write into and that no output ever shows.
#ifndef KVCAL_CALENDAR_CAL_STATE_H_
#define KVCAL_CALENDAR_CAL_STATE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "almanac/month_almanac.h"

namespace kvcal {

inline constexpr int day_slots = 32;

// Longest text a slot holds, line end included.
inline constexpr std::size_t hlday_capacity = 20;
inline constexpr std::size_t myevent_capacity = 30;
inline constexpr std::size_t topic_capacity = 30;

// Weekday code of a day the month lacks.
inline constexpr std::uint8_t no_day = 8;

// A month beside the target month, as its small calendar and the target grid's empty cells show
// it: its year and month, how it lies on the weekdays, and which of its days are holidays (the
// holidays files read for it as for the target month). end_day 0: not worked out, nothing shown.
struct neighbour_month {
  std::int16_t year = 0;
  std::int16_t month = 0;  // 1 to 12
  std::uint8_t end_day = 0;
  std::array<std::array<std::uint8_t, 7>, 6> grid{};  // as w_w: the day of each cell, 0 empty
  std::uint32_t holidays = 0;                         // bit d set for a holiday on day d

  bool holiday(int d) const { return (holidays >> d & 1u) != 0; }
};

// Which entry of cal_state::nb_month.
enum which_neighbour { previous_month = 0, next_month = 1 };

// Whether a run draws a calendar for the target year y: every year ob_year can hold but 0, which
// the month search gives when the drawing asks for none (negative years are drawn too).
constexpr bool is_drawn_year(long y) {
  return y != 0 && y >= INT16_MIN && y <= INT16_MAX;
}

struct cal_state {
  std::int16_t ob_year = 0;                          // target year, four digits
  std::int16_t ob_month = 0;                         // target month, normally 1 to 12
  std::uint8_t end_day = 31;                         // days in the target month
  std::array<std::uint8_t, day_slots> w_day{};       // 0 Sunday .. 6 Saturday, no_day past the end
  std::array<std::uint8_t, day_slots> h_f{};         // 1 for a holiday
  std::array<std::array<std::int16_t, 7>, 6> w_w{};  // month grid: rows of weeks, Sunday first
  std::array<char, 8> pen_w_day{};  // text type per weekday, entry 7 for holidays; NUL: none
  std::array<std::string, day_slots> d_hlday;    // holiday names
  std::array<std::string, day_slots> d_myevent;  // personal events
  std::array<std::string, day_slots> d_topic;    // topics
  std::string dat_path;  // data-directory prefix: empty, or ending in a backslash
  std::array<neighbour_month, 2> nb_month{};  // the month before and the month after
  // The target month's sky, its almanac, worked out once a run by set_sky when something asks for
  // it (a placeholder of the almanac, a solar-term rule, kvcheck), and read by all of them.
  almanac::month_almanac sky{};
  bool sky_set = false;
};

// Weekday names in Shift_JIS, indexed by weekday code: 日 月 火 水 木 金 土.
inline constexpr const char* out_w_d[7] = {
    "\x93\xFA", "\x8C\x8E", "\x89\xCE", "\x90\x85", "\x96\xD8", "\x8B\xE0", "\x93\x79",
};

// The text type of a day of weekday w (0 to 6; none for another code): the holiday pen on a
// holiday, else its weekday's pen. The rule for every month drawn, the target's and its
// neighbours'.
char pen_of(const cal_state& st, std::uint8_t w, bool holiday);

// The text type of day d (1 to end_day) of the target month.
char pen_of_day(const cal_state& st, int d);

// The text type of the day in row r, column c of a neighbouring month's grid: its column is its
// weekday.
char pen_of_neighbour_day(const cal_state& st, const neighbour_month& n, int r, int c);

}  // namespace kvcal

#endif  // KVCAL_CALENDAR_CAL_STATE_H_
