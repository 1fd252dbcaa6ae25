#include "almanac/rekichu.h"

#include "almanac/sexagenary.h"

namespace kvcal::almanac {

const char* const senjitsu_names[senjitsu_count] = {
    "\x88\xEA\x97\xB1\x96\x9C\x94\x7B\x93\xFA",          // 一粒万倍日
    "\x93\x56\x8E\xCD\x93\xFA",                          // 天赦日
    "\x95\x73\x90\xAC\x8F\x41\x93\xFA",                  // 不成就日
    "\x93\xD0\x82\xCC\x93\xFA",                          // 寅の日
    "\x96\xA4\x82\xCC\x93\xFA",                          // 巳の日
    "\x8C\xC8\x96\xA4\x82\xCC\x93\xFA",                  // 己巳の日
    "\x8D\x62\x8E\x71\x82\xCC\x93\xFA",                  // 甲子の日
    "\x8E\x4F\x97\xD7\x96\x53",                          // 三隣亡
    "\x93\x79\x97\x70\x82\xCC\x89\x4E\x82\xCC\x93\xFA",  // 土用の丑の日
};

const char* const choku_names[12] = {
    "\x8C\x9A",  // 建
    "\x8F\x9C",  // 除
    "\x96\x9E",  // 満
    "\x95\xBD",  // 平
    "\x92\xE8",  // 定
    "\x8E\xB7",  // 執
    "\x94\x6A",  // 破
    "\x8A\xEB",  // 危
    "\x90\xAC",  // 成
    "\x94\x5B",  // 納
    "\x8A\x4A",  // 開
    "\x95\xC2",  // 閉
};

namespace {

// Branches: 子 0, 丑 1, 寅 2, 卯 3, 辰 4, 巳 5, 午 6, 未 7, 申 8, 酉 9, 戌 10, 亥 11.
// 一粒万倍日's two branches in each 節月, by the month's branch.
constexpr signed char manbai_branches[12][2] = {
    {11, 0},  // 子月: 亥 子
    {3, 0},   // 丑月: 卯 子
    {1, 6},   // 寅月: 丑 午
    {2, 9},   // 卯月: 寅 酉
    {0, 3},   // 辰月: 子 卯
    {3, 4},   // 巳月: 卯 辰
    {5, 6},   // 午月: 巳 午
    {9, 6},   // 未月: 酉 午
    {0, 7},   // 申月: 子 未
    {3, 8},   // 酉月: 卯 申
    {9, 6},   // 戌月: 酉 午
    {9, 10},  // 亥月: 酉 戌
};

// 天赦日's pair in each season (spring 寅 卯 辰, summer 巳 午 未, autumn 申 酉 戌, winter 亥 子
// 丑): 戊寅 14, 甲午 30, 戊申 44, 甲子 0.
constexpr signed char tensha_pairs[4] = {14, 30, 44, 0};

int season_of(int month_branch) {
  return ((month_branch + 12 - 2) % 12) / 3;
}

// 不成就日: the first such lunar day of each lunar month (1st to 6th; the 7th to 12th as those),
// then every eighth day.
constexpr signed char fujoju_first[6] = {3, 2, 1, 4, 5, 6};

// 三隣亡's branch in a 節月, by the month's branch mod 3: 寅 巳 申 亥 (2) 亥, 卯 午 酉 子 (0) 寅,
// 辰 未 戌 丑 (1) 午.
constexpr signed char sanrinbo_branch[3] = {2, 6, 11};

// The terms (15° steps) of the 土用 periods' ends: 立春 21, 立夏 3, 立秋 9, 立冬 15, in the months
// after those in which 土用 begins (January, April, July, October).
bool doyo_begins_in(int month) {
  return month % 3 == 1;
}

}  // namespace

void put_rekichu(int month, long first, month_almanac& a) {
  // The month's 節 (its first term) and the 土用 in force on its 1st: the days of February, May,
  // August and November before their 節 end the 土用 that began in the month before.
  int setsu = (19 + 2 * (month - 1)) % 24;
  bool in_doyo = month % 3 == 2;
  int month_branch = (month + 11) % 12;
  for (int d = 1; d <= a.days; ++d) {
    almanac_day& day = a.day[d];
    if (day.term == setsu) {
      month_branch = month % 12;
      in_doyo = false;
    }
    if (doyo_begins_in(month) && day.seasonal == seasonal_doyo_begins) in_doyo = true;
    int n = sexagenary_of_day(first + d - 1);
    int branch = n % 12;
    day.sexagenary = static_cast<std::int8_t>(n);
    day.choku = static_cast<std::int8_t>((branch - month_branch + 12) % 12);
    unsigned bits = 0;
    auto set = [&bits](senjitsu k, bool on) {
      if (on) bits |= 1u << k;
    };
    set(ichiryu_manbai,
        branch == manbai_branches[month_branch][0] || branch == manbai_branches[month_branch][1]);
    set(tensha, n == tensha_pairs[season_of(month_branch)]);
    if (day.lunar_month >= 1) {
      int lunar_day = day.lunar_day;
      set(fujoju, lunar_day % 8 == fujoju_first[(day.lunar_month - 1) % 6] % 8 &&
                      lunar_day >= fujoju_first[(day.lunar_month - 1) % 6]);
    }
    set(tora, branch == 2);
    set(mi, branch == 5);
    set(tsuchinoto_mi, n == 5);
    set(kinoe_ne, n == 0);
    set(sanrinbo, branch == sanrinbo_branch[month_branch % 3]);
    set(doyo_ushi, in_doyo && branch == 1);
    day.senjitsu = static_cast<std::uint16_t>(bits);
  }
}

bool is_senjitsu(const almanac_day& d, senjitsu kind) {
  return (d.senjitsu >> kind) & 1u;
}

std::string senjitsu_text(const almanac_day& d, senjitsu kind) {
  return is_senjitsu(d, kind) ? senjitsu_names[kind] : "";
}

std::string choku_text(const almanac_day& d) {
  return d.choku >= 0 ? choku_names[d.choku] : "";
}

std::string rekichu_text(const almanac_day& d) {
  std::string s;
  auto add = [&s](const std::string& t) {
    if (t.empty()) return;
    if (!s.empty()) s += ' ';
    s += t;
  };
  for (int k = ichiryu_manbai; k <= sanrinbo; ++k) add(senjitsu_text(d, static_cast<senjitsu>(k)));
  add(choku_text(d));
  add(senjitsu_text(d, doyo_ushi));
  return s;
}

}  // namespace kvcal::almanac
