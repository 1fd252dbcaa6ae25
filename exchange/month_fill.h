// What the template transformer fills into a drawing for one month, made once from the calendar
// state before the first record: for each day its text-type record and the bytes that follow a
// placeholder's cut (its day number, weekday name, holiday name, event and topic, and its 六曜,
// solar term or seasonal day, lunar date, moon phase, era year, 干支 and 暦注 from the almanac,
// each with the line end that ends the record), the day of each grid cell, the year, the month,
// its era year and the year's 干支; and for the month
// before and the month after (cal_state::nb_month) the day and pen of each cell of their grids,
// their year, month and era year, and the neighbouring day that each empty cell of the target grid
// shows when it is filled. Every piece is already in the host's text mode, so that filling a
// placeholder copies bytes and converts nothing.
//
// A fill is made from the state as it is at that moment: a state changed afterwards needs a new
// fill.
#ifndef KVCAL_EXCHANGE_MONTH_FILL_H_
#define KVCAL_EXCHANGE_MONTH_FILL_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/cal_state.h"

namespace kvcal {

// A text-type record as written: "cn", the type character (none when it is NUL), CR LF, in the
// first size bytes of the 8 of bytes.
struct text_type_record {
  char bytes[8];
  std::uint8_t size;
};

// The text-type record of each type character.
extern const std::array<text_type_record, 256> text_type_records;

class month_fill {
 public:
  // Without with_almanac the almanac's texts are left empty, unworked, for a drawing that shows
  // none of them.
  explicit month_fill(const cal_state& st, bool with_almanac = true);

  // Bytes of the fill: data() holds size() bytes and at least 32 bytes that may be read after
  // them, so that a short piece is copied with moves of a fixed size.
  struct piece {
    std::uint32_t at = 0;
    std::uint32_t size = 0;
  };

  struct day {
    bool in_month = false;        // the day is one of the month's (1 to its last day)
    text_type_record pen{};       // the day's text type, as its record
    piece number;                 // the day number, after a space when it has one digit
    piece weekday;                // the weekday name
    std::array<piece, 21> texts;  // the holiday name, the event, the topic, then the almanac's
  };
  // Which of day::texts a placeholder fills. The almanac's texts are empty outside its years: its
  // 六曜, solar term or seasonal day, lunar date and moon phase (almanac/month_almanac.h), the
  // day's era year (almanac/era.h), 干支 and 十二支 (almanac/sexagenary.h), its 暦注 joined, each
  // 選日 and its 十二直 (almanac/rekichu.h).
  enum text_kind {
    holiday = 0,
    event = 1,
    topic = 2,
    rokuyo = 3,
    term = 4,
    lunar_date = 5,
    moon_phase = 6,
    era_year = 7,
    sexagenary = 8,
    branch = 9,
    rekichu = 10,
    ichiryu_manbai = 11,  // the 選日 in rekichu.h's order, from here to doyo_ushi
    tensha = 12,
    fujoju = 13,
    tora = 14,
    mi = 15,
    tsuchinoto_mi = 16,
    kinoe_ne = 17,
    sanrinbo = 18,
    doyo_ushi = 19,
    choku = 20
  };
  // The kinds the almanac gives: rokuyo and every kind after it.
  static constexpr bool is_almanac(text_kind k) { return k >= rokuyo; }

  // A month beside the target month: its grid, each day's text type, its year and month.
  struct beside {
    std::array<std::uint8_t, 42> grid{};  // the day in each cell, 0 for an empty cell
    std::array<text_type_record, day_slots> pen{};
    piece year, month;
    piece era;  // the era year of its 1st, empty outside the almanac's years
  };
  // A cell of the target grid as the filled grid shows it: a day of the target month (from 0),
  // of the month before (previous_month + 1) or after (next_month + 1); day 0 for none.
  struct filled_cell {
    std::uint8_t from = 0;
    std::uint8_t day = 0;
  };

  // Day d, 1 to 31.
  const day& of_day(int d) const { return days_[static_cast<std::size_t>(d)]; }
  // The day in grid cell 0 to 41, 0 for an empty cell.
  int grid_day(int cell) const { return grid_[static_cast<std::size_t>(cell)]; }
  const beside& beside_month(which_neighbour k) const { return beside_[k]; }
  const filled_cell& filled(int cell) const { return filled_[static_cast<std::size_t>(cell)]; }
  // Day number d (1 to 31) of any month, after a space when it has one digit.
  const piece& number(int d) const { return numbers_[static_cast<std::size_t>(d)]; }
  const piece& year() const { return year_; }
  const piece& month() const { return month_; }
  // The era year of the month's 1st ("令和9年"), its number alone ("9", "元"), and the year's 干支
  // ("丁未"); empty outside the almanac's years.
  const piece& era() const { return era_; }
  const piece& era_number() const { return era_number_; }
  const piece& year_sexagenary() const { return year_sexagenary_; }
  const char* data(const piece& p) const { return bytes_.data() + p.at; }
  std::string_view bytes(const piece& p) const { return {data(p), p.size}; }

 private:
  piece add(std::string_view text_mode_bytes);
  piece add_line(std::string_view text);
  void add_neighbours(const cal_state& st);

  std::array<day, day_slots> days_{};
  std::array<std::uint8_t, 42> grid_{};
  std::array<piece, day_slots> numbers_{};
  std::array<beside, 2> beside_{};
  std::array<filled_cell, 42> filled_{};
  piece year_, month_, era_, era_number_, year_sexagenary_;
  std::string bytes_;  // every piece, one after another, then 32 spare bytes
};

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_MONTH_FILL_H_
