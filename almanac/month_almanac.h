// The almanac of one month, for every day in Japan's time: its 六曜, the solar term (二十四節気)
// or seasonal day (雑節) that falls on it, its lunar date (旧暦), the moon's phase on the day of a
// new moon, first quarter, full moon or last quarter, and the moon's age (月齢) at noon. All of it
// follows from the sun's and the moon's positions (sun.h, moon_phase.h, lunisolar.h), computed for
// the years 1873 to 2200.
//
// 六曜 go by the lunar date: (month + day) mod 6 gives 大安, 赤口, 先勝, 友引, 先負, 仏滅, a leap
// month counted as its number. The seasonal days: 節分 the day before 立春; 彼岸の入り and 彼岸明け
// three days before and after 春分 and 秋分; 八十八夜, 二百十日 and 二百二十日 the 88th, 210th and
// 220th day counting 立春 as the first; 入梅 and 半夏生 the days the sun reaches 80° and 100°;
// 土用の入り the days it reaches 27°, 117°, 207° and 297°; 社日 the 戊 day nearest 春分 and 秋分
// (the one before on a tie when the equinox comes before noon, else the one after).
#ifndef KVCAL_ALMANAC_MONTH_ALMANAC_H_
#define KVCAL_ALMANAC_MONTH_ALMANAC_H_

#include <array>
#include <cstdint>
#include <string>

namespace kvcal::almanac {

inline constexpr int first_year = 1873;
inline constexpr int last_year = 2200;

struct almanac_day {
  std::int8_t rokuyo = -1;    // 0 大安 to 5 仏滅
  std::int8_t term = -1;      // the solar term at 15 x term degrees (0 春分, 3 立夏 ...), or -1
  std::int8_t seasonal = -1;  // the seasonal day, an index of seasonal_names, or -1
  bool shanichi = false;      // 社日, which may fall on a seasonal day or a term
  std::int8_t phase = -1;     // the moon's phase, a moon_phase, or -1
  std::int8_t lunar_month = 0;  // the lunar date
  bool leap = false;
  std::int8_t lunar_day = 0;
  std::int16_t moon_age = 0;    // the moon's age at noon, rounded to tenths of a day, 0 to 299
  std::int8_t sexagenary = -1;  // the day's 干支, 0 甲子 to 59 癸亥 (sexagenary.h)
  std::int8_t choku = -1;       // its 十二直, 0 建 to 11 閉 (rekichu.h)
  std::uint16_t senjitsu = 0;   // its 選日, a bit for each of rekichu.h's
};

// The index of 土用の入り in seasonal_names.
inline constexpr std::int8_t seasonal_doyo_begins = 6;

struct month_almanac {
  bool known = false;  // the month lies within first_year to last_year
  int days = 0;        // days[1] to days[days] hold the month's days
  std::array<almanac_day, 32> day{};
};

// The almanac of a month of a Gregorian year, a month outside 1 to 12 carried into the years
// before or after (13 is January of the next year); unknown outside first_year to last_year.
month_almanac almanac_of_month(int year, int month);
// How many months almanac_of_month has worked out in this process, for the tests that hold a run
// to working out its month's sky once.
extern long months_worked_out;

// The day of the month on which its first (which 0) or second (which 1) solar term falls: in
// January 小寒 and 大寒, ... in March 啓蟄 and 春分, in September 白露 and 秋分; 0 for another
// `which` and outside first_year to last_year. The month is carried as almanac_of_month carries it.
int solar_term_day(int year, int month, int which);
// The same from the month's almanac a of month `month` (carried as above), already worked out.
int solar_term_day(const month_almanac& a, int month, int which);

// Names in Shift_JIS.
extern const char* const rokuyo_names[6];
extern const char* const term_names[24];
extern const char* const seasonal_names[9];
extern const char* const shanichi_name;
extern const char* const phase_names[4];

// The texts a drawing gets for a day, in Shift_JIS and empty where the day has none: its 六曜;
// its solar term, else its seasonal day, else 社日; its lunar date as M/D, 閏M/D in a leap month;
// its phase.
std::string rokuyo_text(const almanac_day& d);
std::string term_text(const almanac_day& d);
std::string lunar_date_text(const almanac_day& d);
std::string phase_text(const almanac_day& d);

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_MONTH_ALMANAC_H_
