// Every text of the almanac a drawing can show for a day, one by its number: 0 its 六曜, 1 its
// solar term or seasonal day, 2 its lunar date, 3 its moon phase (month_almanac.h), 4 its era year
// (era.h), 5 its 干支, 6 its 十二支 (sexagenary.h), 7 its 暦注 joined, 8 to 16 each 選日 and 17 its
// 十二直 (rekichu.h); each in Shift_JIS and empty where the day has none or lies outside the
// almanac's years. The month's fill takes them in this order. In the DOS program this code lies
// in the almanac's own code segment, and a call of one function for each text keeps the code
// that calls it small.
#ifndef KVCAL_ALMANAC_DAY_TEXTS_H_
#define KVCAL_ALMANAC_DAY_TEXTS_H_

#include <string>

#include "almanac/month_almanac.h"

namespace kvcal::almanac {

inline constexpr int day_text_count = 18;

// Text k of the almanac's day d (of a month almanac_of_month gave) that is Julian day `day`.
std::string day_text(const almanac_day& d, long day, int k);

// A month's own texts: 0 the era year of its 1st, 1 that year's number alone, 2 the Gregorian
// year's 干支; each empty outside the almanac's years (and for a month outside 1 to 12).
std::string month_text(int year, int month, int k);

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_DAY_TEXTS_H_
