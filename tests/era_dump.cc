// Prints the era year of every day from 1872 to 2201 as kvcal writes it, for the comparison with
// ICU's Japanese calendar (tests/era_against_icu.js): one line a day, "YYYY-MM-DD TEXT" with the
// text in Shift_JIS, empty outside the almanac's years.
#include <cstdio>

#include "almanac/era.h"
#include "almanac/time_scale.h"

using namespace kvcal::almanac;

int main() {
  for (long d = day_number(1872, 12, 31); d <= day_number(2201, 1, 1); ++d) {
    civil_date c = civil_of_day(d);
    std::printf("%04d-%02d-%02d %s\n", c.year, c.month, c.day,
                era_year_text(era_of_day(d)).c_str());
  }
  return 0;
}
