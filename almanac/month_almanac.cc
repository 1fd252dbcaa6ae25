#include "almanac/month_almanac.h"

#include "almanac/almanac_facts.h"
#include "almanac/lunisolar.h"
#include "almanac/moon_phase.h"
#include "almanac/rekichu.h"
#include "almanac/sexagenary.h"
#include "almanac/time_scale.h"
#include "civil/civil_date.h"

namespace kvcal::almanac {

// Indexed by (lunar month + lunar day) % 6, so the order is part of the rule: 1/1 gives 2, 先勝.
const char* const rokuyo_names[6] = {
    "\x91\xE5\x88\xC0",  // 大安
    "\x90\xD4\x8C\xFB",  // 赤口
    "\x90\xE6\x8F\x9F",  // 先勝
    "\x97\x46\x88\xF8",  // 友引
    "\x90\xE6\x95\x89",  // 先負
    "\x95\xA7\x96\xC5",  // 仏滅
};

// Indexed by the sun's longitude divided by 15°, so the list starts at the March equinox and not
// in January.
const char* const term_names[24] = {
    "\x8F\x74\x95\xAA",  // 春分
    "\x90\xB4\x96\xBE",  // 清明
    "\x8D\x92\x89\x4A",  // 穀雨
    "\x97\xA7\x89\xC4",  // 立夏
    "\x8F\xAC\x96\x9E",  // 小満
    "\xE4\x8A\x8E\xED",  // 芒種
    "\x89\xC4\x8E\x8A",  // 夏至
    "\x8F\xAC\x8F\x8B",  // 小暑
    "\x91\xE5\x8F\x8B",  // 大暑
    "\x97\xA7\x8F\x48",  // 立秋
    "\x8F\x88\x8F\x8B",  // 処暑
    "\x94\x92\x98\x49",  // 白露
    "\x8F\x48\x95\xAA",  // 秋分
    "\x8A\xA6\x98\x49",  // 寒露
    "\x91\x9A\x8D\x7E",  // 霜降
    "\x97\xA7\x93\x7E",  // 立冬
    "\x8F\xAC\x90\xE1",  // 小雪
    "\x91\xE5\x90\xE1",  // 大雪
    "\x93\x7E\x8E\x8A",  // 冬至
    "\x8F\xAC\x8A\xA6",  // 小寒
    "\x91\xE5\x8A\xA6",  // 大寒
    "\x97\xA7\x8F\x74",  // 立春
    "\x89\x4A\x90\x85",  // 雨水
    "\x8C\x5B\xE5\xAD",  // 啓蟄
};

// In the order of the enum seasonal below, whose values are stored in almanac_day and used as the
// index here.
const char* const seasonal_names[9] = {
    "\x90\xDF\x95\xAA",                          // 節分
    "\x94\xDE\x8A\xDD\x82\xCC\x93\xFC\x82\xE8",  // 彼岸の入り
    "\x94\xDE\x8A\xDD\x96\xBE\x82\xAF",          // 彼岸明け
    "\x94\xAA\x8F\x5C\x94\xAA\x96\xE9",          // 八十八夜
    "\x93\xFC\x94\x7E",                          // 入梅
    "\x94\xBC\x89\xC4\x90\xB6",                  // 半夏生
    "\x93\x79\x97\x70\x82\xCC\x93\xFC\x82\xE8",  // 土用の入り
    "\x93\xF1\x95\x53\x8F\x5C\x93\xFA",          // 二百十日
    "\x93\xF1\x95\x53\x93\xF1\x8F\x5C\x93\xFA",  // 二百二十日
};

const char* const shanichi_name = "\x8E\xD0\x93\xFA";  // 社日

const char* const phase_names[4] = {
    "\x90\x56\x8C\x8E",  // 新月
    "\x8F\xE3\x8C\xB7",  // 上弦
    "\x96\x9E\x8C\x8E",  // 満月
    "\x89\xBA\x8C\xB7",  // 下弦
};

namespace {

enum seasonal {
  setsubun,
  higan_begins,
  higan_ends,
  hachijuhachiya,
  nyubai,
  hangesho,
  doyo_begins,  // seasonal_doyo_begins
  nihyakutoka,
  nihyakuhatsuka
};
static_assert(doyo_begins == seasonal_doyo_begins);

// A seasonal day: the day the sun reaches a longitude in the year, moved by some days; looked for
// in the Gregorian months it can fall in.
struct seasonal_rule {
  seasonal name;
  int longitude;
  // Days added to the day the sun reaches the longitude. An "nth day" that counts that day as the
  // first has n - 1 here, as 87 for 八十八夜.
  int offset;
  // Both are the same when the day stays in one month. 二百十日 needs two: 209 days after 3 February
  // 2025 is 31 August, but after 4 February in a common year it is 1 September.
  int month, other_month;
};

constexpr seasonal_rule seasonal_rules[] = {
    {setsubun, 315, -1, 2, 2},     {higan_begins, 0, -3, 3, 3},
    {higan_ends, 0, 3, 3, 3},      {hachijuhachiya, 315, 87, 5, 5},
    {nyubai, 80, 0, 6, 6},         {hangesho, 100, 0, 7, 7},
    {doyo_begins, 297, 0, 1, 1},   {doyo_begins, 27, 0, 4, 4},
    {doyo_begins, 117, 0, 7, 7},   {doyo_begins, 207, 0, 10, 10},
    {nihyakutoka, 315, 209, 8, 9}, {nihyakuhatsuka, 315, 219, 9, 9},
    {higan_begins, 180, -3, 9, 9}, {higan_ends, 180, 3, 9, 9},
};

// The days the sun reaches longitudes in one year, each found once.
class sun_days {
 public:
  explicit sun_days(int year) : year_(year) {}
  long at(int longitude) {
    for (int i = 0; i < n_; ++i) {
      if (longitude_[i] == longitude) return day_[i];
    }
    long d = sun_day(year_, longitude);
    if (n_ < 8) {
      longitude_[n_] = longitude;
      day_[n_++] = d;
    }
    return d;
  }

 private:
  int year_;
  int n_ = 0;
  int longitude_[8] = {};
  long day_[8] = {};
};

// A month outside 1 to 12 carried into the years before or after.
void carry(int& year, int& month) {
  civil::year_month c = civil::carried(year, month);
  year = static_cast<int>(c.year);
  month = c.month;
}

// The term at 15 x term degrees that is the month's first (which 0) or second.
int term_of_month(int month, int which) {
  // January starts at 19 (285°) and each month moves on by two. March gives 23 (345°) and then 24
  // % 24 = 0, the equinox.
  return (19 + 2 * (month - 1) + which) % 24;
}

void put_lunar_dates(int year, long first, month_almanac& a) {
  lunisolar_year y = lunisolar_year_to(year);
  long last = first + a.days - 1;
  lunisolar_year next;
  // The lunisolar year of `year` starts in or before the previous December and so covers January
  // on, but it stops where the month holding this December's solstice begins. Days from there on
  // belong to the next one, computed only when the month reaches it.
  if (last >= y.first_day[y.months]) next = lunisolar_year_to(year + 1);
  for (int d = 1; d <= a.days; ++d) {
    long day = first + d - 1;
    lunar_date l = day < y.first_day[y.months] ? lunar_date_in(y, day) : lunar_date_in(next, day);
    almanac_day& out = a.day[d];
    out.lunar_month = static_cast<std::int8_t>(l.month);
    out.leap = l.leap;
    out.lunar_day = static_cast<std::int8_t>(l.day);
    // A leap month counts by its plain number. Lunar 11/20 gives 31 % 6 = 1, 赤口.
    out.rokuyo = static_cast<std::int8_t>((l.month + l.day) % 6);
  }
}

// 社日: the 戊 day (of the sexagenary days) nearest the day of the equinox; where the equinox falls
// on a 癸 day, five days from the 戊 days on either side, the one before when the equinox comes
// before noon and the one after when it comes at noon or later, as the calendars have decided a
// tie since the one for 1881 (明治14年暦, in the national observatory's notes on the calendar);
// the calendars before took the one before on every tie.
inline constexpr int first_year_of_the_noon_tie = 1881;
long shanichi_day(int year, int equinox_longitude) {
  long day = sun_day(year, equinox_longitude);
  int stem = sexagenary_of_day(day) % 10;
  int after = (4 - stem + 10) % 10;  // days to the next 戊 (stem 4), 0 on a 戊 day
  if (after < 5) return day + after;
  if (after > 5) return day + after - 10;
  if (year < first_year_of_the_noon_tie) return day - 5;
  return sun_before_noon(year, equinox_longitude) ? day - 5 : day + 5;
}

void put_terms(int month, long first, month_almanac& a, sun_days& sun) {
  if (month == 3 || month == 9) {
    long d = shanichi_day(civil_of_day(first).year, month == 3 ? 0 : 180) - first + 1;
    if (d >= 1 && d <= a.days) a.day[d].shanichi = true;
  }
  // The month's two solar terms: 小寒 (285°) and 大寒 in January, 30° on each month after.
  for (int j = 0; j < 2; ++j) {
    int term = term_of_month(month, j);
    long d = sun.at(15 * term) - first + 1;
    if (d >= 1 && d <= a.days) a.day[d].term = static_cast<std::int8_t>(term);
  }
  for (const seasonal_rule& r : seasonal_rules) {
    if (r.month != month && r.other_month != month) continue;
    long d = sun.at(r.longitude) + r.offset - first + 1;
    if (d >= 1 && d <= a.days) a.day[d].seasonal = static_cast<std::int8_t>(r.name);
  }
}

void put_moon(long first, month_almanac& a) {
  long last = first + a.days - 1;
  // The moon's age at noon: from the new moon in force then, tenths of a day counted on from its
  // age at the noon of its own day.
  long k = lunation_holding(first) - 1;
  new_moon_facts now = new_moon_of(k);
  new_moon_facts next = new_moon_of(k + 1);
  for (int d = 1; d <= a.days; ++d) {
    long day = first + d - 1;
    while (next.day < day || (next.day == day && !next.after_noon)) {
      now = next;
      next = new_moon_of(++k + 1);
    }
    a.day[d].moon_age = static_cast<std::int16_t>(now.noon_age + 10 * (day - now.day));
  }
  for (long l = lunation_holding(first) - 1; l <= lunation_holding(last); ++l) {
    for (int p = 0; p < 4; ++p) {
      long d = (p == 0 ? new_moon_of(l).day : phase_day(l, p)) - first + 1;
      if (d >= 1 && d <= a.days) a.day[d].phase = static_cast<std::int8_t>(p);
    }
  }
}

}  // namespace

long months_worked_out = 0;

month_almanac almanac_of_month(int year, int month) {
  ++months_worked_out;
  month_almanac a;
  carry(year, month);
  if (year < first_year || year > last_year) return a;
  a.known = true;
  a.days = civil::days_in_month(year, month);
  long first = day_number(year, month, 1);
  sun_days sun(year);
  put_lunar_dates(year, first, a);
  put_terms(month, first, a, sun);
  put_moon(first, a);
  put_rekichu(month, first, a);
  return a;
}

int solar_term_day(int year, int month, int which) {
  carry(year, month);
  if (year < first_year || year > last_year || which < 0 || which > 1) return 0;
  long d = sun_day(year, 15 * term_of_month(month, which)) - day_number(year, month, 1) + 1;
  return d >= 1 && d <= civil::days_in_month(year, month) ? static_cast<int>(d) : 0;
}

std::string rokuyo_text(const almanac_day& d) {
  return d.rokuyo >= 0 ? rokuyo_names[d.rokuyo] : "";
}

std::string term_text(const almanac_day& d) {
  if (d.term >= 0) return term_names[d.term];
  if (d.seasonal >= 0) return seasonal_names[d.seasonal];
  return d.shanichi ? shanichi_name : "";
}

std::string lunar_date_text(const almanac_day& d) {
  // Lunar months start at 1, so 0 marks a record that was not filled in.
  if (d.lunar_month == 0) return "";
  std::string s = d.leap ? "\x89\x5B" : "";  // 閏
  s += std::to_string(d.lunar_month) + "/" + std::to_string(d.lunar_day);
  return s;
}

std::string phase_text(const almanac_day& d) {
  return d.phase >= 0 ? phase_names[d.phase] : "";
}

int solar_term_day(const month_almanac& a, int month, int which) {
  int year = first_year;  // the year does not change which of the 24 terms the month has
  carry(year, month);
  if (!a.known || which < 0 || which > 1) return 0;
  auto term = static_cast<std::int8_t>(term_of_month(month, which));
  for (int d = 1; d <= a.days; ++d) {
    if (a.day[d].term == term) return d;
  }
  return 0;
}

}  // namespace kvcal::almanac
