// The era year (和暦) as Japanese calendars write it: the era's name, its year counted from 1 in
// the Gregorian year the era began, 元 for that first year, and 年 ("令和9年", "令和元年"). Each
// era from the day it began: 明治 (1868-10-23, counted here from 1873, when Japan took the
// Gregorian calendar), 大正 1912-07-30, 昭和 1926-12-25, 平成 1989-01-08, 令和 2019-05-01. The days
// before 1873 and after 2200, outside the almanac's years, have none.
#ifndef KVCAL_ALMANAC_ERA_H_
#define KVCAL_ALMANAC_ERA_H_

#include <string>

namespace kvcal::almanac {

struct era_year {
  int era = -1;  // an index of era_names, -1 outside 1873 to 2200
  int year = 0;  // 1 for the era's first year
};

// The era year of a day (a Julian day number).
era_year era_of_day(long day);

// Names in Shift_JIS: 明治, 大正, 昭和, 平成, 令和.
extern const char* const era_names[5];

// "令和9年", "令和元年"; the year alone, "9" or "元"; empty for no era.
std::string era_year_text(const era_year& e);
std::string era_number_text(const era_year& e);

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_ERA_H_
