// The almanac's table (almanac_facts.h) as tools/make_almanac_table.cc writes it and
// tabled_facts.cc reads it: the facts of every lunation and year of its range, each as a small
// number beside a mean that whole-number arithmetic gives.
//
// - lunation_words[k - first_tabled_lunation], 16 bits: bits 0-1 the new moon's day less
//   mean_new_moon_day(k) less new_moon_least; bits 2-5 noon_code (the moon's age at noon of that
//   day); bits 6-7, 8-9 and 10-11 the day of the first quarter, full moon and last quarter less
//   the new moon's day less phase_least[phase - 1].
// - sun_offsets, 2 bits for each year from first_tabled_year and each of the 30 sun_longitudes
//   (bits 2i and 2i+1 of byte i/4 holding entry i = (year - first_tabled_year) * 30 + longitude's
//   index): the day less the year's 1 January less sun_least[longitude's index].
// - leap_months, 4 bits a year from first_tabled_year (the low half of byte i/2 for even i): the
//   leap month's index in a year of 13 months, 15 in a year of 12.
// - equinox_noons, 2 bits a year from first_tabled_year (bits 2i and 2i+1 of byte i/4): whether
//   the sun reaches 0° (the low bit) and 180° before noon of its day.
// The table is made when the program is built, from the theory, and the tool fails where a fact
// does not fit its bits.
#ifndef KVCAL_ALMANAC_ALMANAC_TABLE_H_
#define KVCAL_ALMANAC_ALMANAC_TABLE_H_

#include <cstdint>

#include "almanac/almanac_facts.h"

namespace kvcal::almanac {

inline constexpr int tabled_lunations = last_tabled_lunation - first_tabled_lunation + 1;
inline constexpr int tabled_years = last_tabled_year - first_tabled_year + 1;

// The mean new moon's day of lunation k: 29.53059 days a lunation from day 2451550, floored.
inline long mean_new_moon_day(long k) {
  long fraction = k * 53059;  // hundred-thousandths of a day past 29 a lunation
  long whole = fraction >= 0 ? fraction / 100000 : -((99999 - fraction) / 100000);
  return 2451550 + 29 * k + whole;
}

// The moon's age at the noon of a new moon's day as 4 bits: age + 5 (0 to 10) when the new moon
// is at or before noon, 11 for an age of 0 after noon (an age below 0 is after noon anyway).
inline int noon_code(const new_moon_facts& f) {
  return f.after_noon && f.noon_age == 0 ? 11 : f.noon_age + 5;
}
inline void from_noon_code(int code, new_moon_facts& f) {
  f.noon_age = code == 11 ? 0 : code - 5;
  f.after_noon = code == 11 || f.noon_age < 0;
}

inline constexpr int new_moon_least = -1;
inline constexpr int phase_least[3] = {6, 13, 21};
inline constexpr int no_leap_month = 15;

// The arrays' sizes. The tool defines them (lunation_words, sun_offsets, sun_least[30],
// leap_months, equinox_noons), where the DOS program's code section is named with their first
// declaration; tabled_facts.cc declares them for itself.
inline constexpr int lunation_words_size = tabled_lunations;
inline constexpr int sun_offsets_size = (tabled_years * 30 + 3) / 4;
inline constexpr int leap_months_size = (tabled_years + 1) / 2;
inline constexpr int equinox_noons_size = (tabled_years + 3) / 4;

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_ALMANAC_TABLE_H_
