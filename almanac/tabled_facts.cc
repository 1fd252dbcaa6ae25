// The almanac's facts from its table (almanac_table.h). Outside the table's range a lunation or
// year is taken as the nearest within it: the almanac asks for none there.
#include <algorithm>

#include "almanac/almanac_facts.h"
#include "almanac/almanac_table.h"
#include "almanac/table_read.h"
#include "almanac/time_scale.h"

namespace kvcal::almanac {

// Made by tools/make_almanac_table.cc.
extern const std::uint16_t lunation_words[lunation_words_size];
extern const std::uint8_t sun_offsets[sun_offsets_size];
extern const std::uint16_t sun_least[30];
extern const std::uint8_t leap_months[leap_months_size];
extern const std::uint8_t equinox_noons[equinox_noons_size];

namespace {

// Clamping keeps the index inside the array: an outlying k gets the first or last word.
unsigned lunation_word(long k) {
  long i = std::clamp(k, first_tabled_lunation, last_tabled_lunation) - first_tabled_lunation;
  return read_table(&lunation_words[i]);
}

int year_index(int year) {
  return std::clamp(year, first_tabled_year, last_tabled_year) - first_tabled_year;
}

}  // namespace

new_moon_facts tabled_new_moon(long k) {
  unsigned w = lunation_word(k);
  new_moon_facts f;
  // Bits 0-1 add 0 to 3 days to the least offset from the mean day; bits 2-5 are the noon code.
  f.day = mean_new_moon_day(k) + new_moon_least + static_cast<long>(w & 3);
  from_noon_code(static_cast<int>((w >> 2) & 15), f);
  return f;
}

long tabled_phase_day(long k, int phase) {
  long day = tabled_new_moon(k).day;
  if (phase < 1 || phase > 3) return day;
  // Two bits a phase, above the noon code: phase 1 at bit 6, 2 at bit 8, 3 at bit 10.
  return day + phase_least[phase - 1] +
         static_cast<long>((lunation_word(k) >> (2 * phase + 4)) & 3);
}

long tabled_sun_day(int year, int longitude) {
  int y = year_index(year);
  // An unlisted longitude leaves i at 29, the last entry.
  int i = 0;
  while (i < 29 && sun_longitudes[i] != longitude) ++i;
  // Thirty two-bit offsets a year, four to a byte: y = 1, i = 3 gives 33, so byte 8, bits 2-3.
  int at = y * 30 + i;
  unsigned bits = (read_table(&sun_offsets[at / 4]) >> (2 * (at % 4))) & 3;
  return day_number(first_tabled_year + y, 1, 1) + sun_least[i] + static_cast<long>(bits);
}

bool tabled_sun_before_noon(int year, int longitude) {
  int y = year_index(year);
  // Two bits a year, the upper for 180: y = 5 at 180 is bit 3 of byte 1.
  int bit = 2 * (y % 4) + (longitude == 180 ? 1 : 0);
  return ((read_table(&equinox_noons[y / 4]) >> bit) & 1) != 0;
}

int tabled_leap_month_index(int year) {
  int y = year_index(year);
  // A half-byte a year: y = 3 is the high half of byte 1.
  int leap = (read_table(&leap_months[y / 2]) >> (4 * (y % 2))) & 15;
  return leap == no_leap_month ? -1 : leap;
}

}  // namespace kvcal::almanac
