// The 暦注 that Japanese calendars print on the days: the 選日 (selected days) and the 十二直,
// from the day's 干支 (sexagenary.h), its 節月 and its lunar date, as the common calendars reckon
// them:
// - 節月: the month from one 節 to the next (立春 寅月, 啓蟄 卯月, ... 小寒 丑月), the 節's own day
//   its first; its branch is the Gregorian month's number mod 12 from the 節 of that month on
//   (寅 2 from 立春 in February) and the one before it until then.
// - 十二直: 建 on the day whose branch is the 節月's, then 除 満 平 定 執 破 危 成 納 開 閉 day by
//   day, so that the 直 of the day before a 節 repeats on the 節.
// - 一粒万倍日: by 節月 the days of two branches: 寅月 丑 午, 卯月 寅 酉, 辰月 子 卯, 巳月 卯 辰,
// 午月
//   巳 午, 未月 酉 午, 申月 子 未, 酉月 卯 申, 戌月 酉 午, 亥月 酉 戌, 子月 亥 子, 丑月 卯 子 (the
//   table of the common calendars; some almanacs follow another).
// - 天赦日: 戊寅 in the spring months (寅 卯 辰), 甲午 in the summer's, 戊申 in the autumn's, 甲子
// in
//   the winter's (亥 子 丑), seasons by 節月.
// - 不成就日: by the lunar month (a leap month as its number), days 3 11 19 27 in the 1st and 7th,
//   2 10 18 26 in the 2nd and 8th, 1 9 17 25 in the 3rd and 9th, 4 12 20 28 in the 4th and 10th,
//   5 13 21 29 in the 5th and 11th, 6 14 22 30 in the 6th and 12th.
// - 寅の日, 巳の日: the days of those branches; 己巳の日 and 甲子の日 those pairs.
// - 三隣亡: 亥 days in the 節月 寅 巳 申 亥, 寅 days in 卯 午 酉 子, 午 days in 辰 未 戌 丑.
// - 土用の丑の日: 丑 days from 土用の入り to the day before 立春, 立夏, 立秋 and 立冬.
#ifndef KVCAL_ALMANAC_REKICHU_H_
#define KVCAL_ALMANAC_REKICHU_H_

#include <string>

#include "almanac/month_almanac.h"

namespace kvcal::almanac {

enum senjitsu : int {
  ichiryu_manbai,  // 一粒万倍日
  tensha,          // 天赦日
  fujoju,          // 不成就日
  tora,            // 寅の日
  mi,              // 巳の日
  tsuchinoto_mi,   // 己巳の日
  kinoe_ne,        // 甲子の日
  sanrinbo,        // 三隣亡
  doyo_ushi,       // 土用の丑の日
  senjitsu_count
};

// Names in Shift_JIS.
extern const char* const senjitsu_names[senjitsu_count];
extern const char* const choku_names[12];  // 建 除 満 平 定 執 破 危 成 納 開 閉

// Puts the 干支, 十二直 and 選日 into the days of a month (of its Gregorian number) whose solar
// terms, seasonal days and lunar dates are in already; first is the Julian day number of its 1st.
void put_rekichu(int month, long first, month_almanac& a);

// Whether a day is one of a 選日; its texts, each empty where the day has none: a 選日's name, its
// 十二直, and all of them joined by spaces in the order 一粒万倍日, 天赦日, 不成就日, 寅の日,
// 巳の日, 己巳の日, 甲子の日, 三隣亡, the 十二直, 土用の丑の日.
bool is_senjitsu(const almanac_day& d, senjitsu kind);
std::string senjitsu_text(const almanac_day& d, senjitsu kind);
std::string choku_text(const almanac_day& d);
std::string rekichu_text(const almanac_day& d);

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_REKICHU_H_
