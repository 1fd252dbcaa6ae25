#include "almanac/sexagenary.h"

namespace kvcal::almanac {

const char* const stem_names[10] = {
    "\x8D\x62",  // 甲
    "\x89\xB3",  // 乙
    "\x95\xB8",  // 丙
    "\x92\x9A",  // 丁
    "\x95\xE8",  // 戊
    "\x8C\xC8",  // 己
    "\x8D\x4D",  // 庚
    "\x90\x68",  // 辛
    "\x90\x70",  // 壬
    "\xE1\xA1",  // 癸
};

const char* const branch_names[12] = {
    "\x8E\x71",  // 子
    "\x89\x4E",  // 丑
    "\x93\xD0",  // 寅
    "\x89\x4B",  // 卯
    "\x92\x43",  // 辰
    "\x96\xA4",  // 巳
    "\x8C\xDF",  // 午
    "\x96\xA2",  // 未
    "\x90\x5C",  // 申
    "\x93\xD1",  // 酉
    "\x9C\xFA",  // 戌
    "\x88\xE5",  // 亥
};

int sexagenary_of_day(long day) {
  long n = (day + 49) % 60;
  return static_cast<int>(n < 0 ? n + 60 : n);
}

int sexagenary_of_year(int year) {
  int n = (year - 4) % 60;
  return n < 0 ? n + 60 : n;
}

std::string sexagenary_text(int n) {
  return std::string(stem_names[n % 10]) + branch_names[n % 12];
}

std::string branch_text(int n) {
  return branch_names[n % 12];
}

}  // namespace kvcal::almanac
