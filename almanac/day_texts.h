// Every text of the almanac a drawing can show for a day, worked out in one call: its 六曜, solar
// term or seasonal day, lunar date and moon phase (month_almanac.h), its era year (era.h), 干支 and
// 十二支 (sexagenary.h), its 暦注 joined, each 選日 and its 十二直 (rekichu.h), in that order; each
// in Shift_JIS and empty where the day has none or lies outside the almanac's years. The month's
// fill takes them in this order (in the DOS program this code lies in the almanac's own segment).
#ifndef KVCAL_ALMANAC_DAY_TEXTS_H_
#define KVCAL_ALMANAC_DAY_TEXTS_H_

#include <string>

#include "almanac/month_almanac.h"

namespace kvcal::almanac {

inline constexpr int day_text_count = 18;

// The texts of the almanac's day d (of a month almanac_of_month gave) that is Julian day `day`.
void day_texts(const almanac_day& d, long day, std::string (&out)[day_text_count]);

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_DAY_TEXTS_H_
