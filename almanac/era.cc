#include "almanac/era.h"

#include "almanac/month_almanac.h"
#include "almanac/time_scale.h"

namespace kvcal::almanac {

const char* const era_names[5] = {
    "\x96\xBE\x8E\xA1",  // 明治
    "\x91\xE5\x90\xB3",  // 大正
    "\x8F\xBA\x98\x61",  // 昭和
    "\x95\xBD\x90\xAC",  // 平成
    "\x97\xDF\x98\x61",  // 令和
};

namespace {

// The day each era began, and the Gregorian year of its first year.
struct era_start {
  int year, month, day;
};
constexpr era_start era_starts[5] = {
    {1868, 10, 23}, {1912, 7, 30}, {1926, 12, 25}, {1989, 1, 8}, {2019, 5, 1},
};

}  // namespace

era_year era_of_day(long day) {
  if (day < day_number(first_year, 1, 1) || day > day_number(last_year, 12, 31)) return {};
  int e = 4;
  while (e > 0 && day < day_number(era_starts[e].year, era_starts[e].month, era_starts[e].day)) --e;
  return {e, civil_of_day(day).year - era_starts[e].year + 1};
}

std::string era_number_text(const era_year& e) {
  if (e.era < 0) return "";
  return e.year == 1 ? "\x8C\xB3" : std::to_string(e.year);  // 元
}

std::string era_year_text(const era_year& e) {
  if (e.era < 0) return "";
  return era_names[e.era] + era_number_text(e) + "\x94\x4E";  // 年
}

}  // namespace kvcal::almanac
