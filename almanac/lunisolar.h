// The old lunisolar calendar (旧暦) as Japan's calendar makers reckon it today: a month begins on
// the day (in Japan's time) of a new moon; the month that holds the day of the December solstice
// (冬至) is the 11th; a lunisolar year counted from one 11th month to the next that has 13 months
// has one leap month (閏), the first month after the 11th that holds no principal term (中気, a
// multiple of 30° of the sun's apparent longitude), named after the month before it.
#ifndef KVCAL_ALMANAC_LUNISOLAR_H_
#define KVCAL_ALMANAC_LUNISOLAR_H_

namespace kvcal::almanac {

struct lunar_date {
  int month = 0;  // 1 to 12
  bool leap = false;
  int day = 0;  // 1 to 30
};

// The months from the 11th month that holds the December solstice of year - 1 up to the one that
// holds that of year.
struct lunisolar_year {
  int months = 0;           // 12 or 13
  long first_day[14] = {};  // first_day[i]: the first day of month i; [months]: the next year's
  int number[13] = {};      // the month's number, 11, 12, 1, ...
  bool leap[13] = {};       // a leap month, numbered as the month before it
};

// The lunisolar year that ends with the 11th month holding the December solstice of `year` (meant
// for 1873 to 2200; a year far outside them gets at most 13 months all the same).
lunisolar_year lunisolar_year_to(int year);

// The lunar date of a day from y.first_day[0] to y.first_day[y.months] - 1.
lunar_date lunar_date_in(const lunisolar_year& y, long day);

// The day, in Japan's time, of the new moon of lunation k.
long new_moon_day(long k);

// The lunation whose new moon begins the month (in Japan's time) that holds `day`.
long lunation_holding(long day);

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_LUNISOLAR_H_
