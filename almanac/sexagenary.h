// The sexagenary cycle (干支): the ten stems (十干, 甲 乙 丙 丁 戊 己 庚 辛 壬 癸) and the twelve
// branches (十二支, 子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥) taken together, 60 pairs from 甲子 (0) to
// 癸亥 (59), pair n having stem n mod 10 and branch n mod 12. Days run through the cycle one a
// day without a break since antiquity: 1 January 2000 (day 2451545) is 戊午 (54), so day d is
// (d + 49) mod 60. Years, as calendars print them on the title, by the Gregorian year: 1984 is
// 甲子, so year y is (y - 4) mod 60 (2027 丁未).
#ifndef KVCAL_ALMANAC_SEXAGENARY_H_
#define KVCAL_ALMANAC_SEXAGENARY_H_

#include <string>

namespace kvcal::almanac {

int sexagenary_of_day(long day);
int sexagenary_of_year(int year);

// Names in Shift_JIS: stem_names[n % 10] + branch_names[n % 12] is pair n.
extern const char* const stem_names[10];
extern const char* const branch_names[12];

// The pair's two characters ("甲子"), and its branch alone ("子").
std::string sexagenary_text(int n);
std::string branch_text(int n);

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_SEXAGENARY_H_
