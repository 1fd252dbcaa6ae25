/*
 * Picks a day's or a month's text by its number and leaves the wording to the function that writes
 * that kind of text.
 */
#include "almanac/day_texts.h"

#include "almanac/era.h"
#include "almanac/rekichu.h"
#include "almanac/sexagenary.h"
#include "almanac/time_scale.h"

namespace kvcal::almanac {

std::string day_text(const almanac_day& d, long day, int k) {
  // A negative sexagenary marks a day the almanac does not know.
  bool known = d.sexagenary >= 0;
  switch (k) {
    case 0:
      return rokuyo_text(d);
    case 1:
      return term_text(d);
    case 2:
      return lunar_date_text(d);
    case 3:
      return phase_text(d);
    case 4:
      return known ? era_year_text(era_of_day(day)) : "";
    case 5:
      return known ? sexagenary_text(d.sexagenary) : "";
    case 6:
      return known ? branch_text(d.sexagenary) : "";
    case 7:
      return rekichu_text(d);
    case 8 + senjitsu_count:
      return choku_text(d);
  }
  // k = 10 is senjitsu 2; a number outside the list gives an empty text.
  return k > 7 && k < 8 + senjitsu_count ? senjitsu_text(d, static_cast<senjitsu>(k - 8)) : "";
}

std::string month_text(int year, int month, int k) {
  bool known = year >= first_year && year <= last_year && month >= 1 && month <= 12;
  if (!known) return "";
  if (k == 2) return sexagenary_text(sexagenary_of_year(year));
  // The 1st decides for the whole month: January 1989 is 昭和64年, though 平成 begins on the 8th.
  era_year e = era_of_day(day_number(year, month, 1));
  return k == 0 ? era_year_text(e) : era_number_text(e);
}

}  // namespace kvcal::almanac
