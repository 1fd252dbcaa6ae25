// The facts the almanac of a month is made of, each a day or a small whole number: the days of
// the moon's phases, the moon's age at the noon of a new moon's day, the days the sun reaches a
// longitude (and for the equinoxes whether before noon), and which month of a lunisolar year is
// its leap month. Everything else (almanac_of_
// month, lunisolar.h) follows from them in whole numbers.
//
// They come from the theory (computed_facts.cc: the sun's and the moon's positions, in floating
// point) or, on a machine without floating-point hardware, from a table of 1872 to 2201 made from
// the theory when the program is built (tabled_facts.cc); the two give the same facts, which a
// test checks for every lunation and year of the table.
#ifndef KVCAL_ALMANAC_ALMANAC_FACTS_H_
#define KVCAL_ALMANAC_ALMANAC_FACTS_H_

namespace kvcal::almanac {

// The new moon of lunation k (0: that of 6 January 2000): its day in Japan's time, and the
// moon's age at noon of that day, in tenths of a day rounded to the nearest (-5 to 5), with
// whether the new moon comes after that noon (the noon then still belongs to lunation k - 1).
struct new_moon_facts {
  long day = 0;
  int noon_age = 0;
  bool after_noon = false;
};

// The facts, from the theory or the table as chosen by use_almanac_table().
new_moon_facts new_moon_of(long k);
// The day, in Japan's time, of the first quarter (1), full moon (2) or last quarter (3) of
// lunation k (0: its new moon).
long phase_day(long k, int phase);
// The day, in Japan's time, on which the sun reaches `longitude` whole degrees (0 to 359) in a
// Gregorian year: 0 the March equinox, 270 the December solstice at the year's end.
long sun_day(int year, int longitude);
// Whether the sun reaches `longitude` whole degrees (0 or 180: the equinoxes, which 社日 asks
// for) before noon of its day, sun_day(year, longitude).
bool sun_before_noon(int year, int longitude);
// The leap month of the lunisolar year ending with the 11th month of `year` (lunisolar.h), which
// has 13 months beginning on first_day[0] to first_day[12]: the index of the first month that
// holds no principal term.
int leap_month_index(int year, const long first_day[14]);

// Where the facts come from: the theory (false, the default) or the table (true).
void use_almanac_table(bool table);

// The two sources, for the choice above and for the tests.
new_moon_facts computed_new_moon(long k);
long computed_phase_day(long k, int phase);
long computed_sun_day(int year, int longitude);
bool computed_sun_before_noon(int year, int longitude);
int computed_leap_month_index(int year, const long first_day[14]);
new_moon_facts tabled_new_moon(long k);
long tabled_phase_day(long k, int phase);
long tabled_sun_day(int year, int longitude);
bool tabled_sun_before_noon(int year, int longitude);
int tabled_leap_month_index(int year);

// The range of the table: the lunations from first_tabled_lunation to last_tabled_lunation,
// which cover the new moons from June 1871 to April 2202, and the years 1872 to 2201.
inline constexpr long first_tabled_lunation = -1590;
inline constexpr long last_tabled_lunation = 2502;
inline constexpr int first_tabled_year = 1872;
inline constexpr int last_tabled_year = 2201;

// The longitudes the almanac asks the sun's day for: the 24 solar terms (multiples of 15°) and
// the seasonal days' 27°, 80°, 100°, 117°, 207° and 297°.
inline constexpr int sun_longitudes[30] = {0,   15,  30,  45,  60,  75,  90,  105, 120, 135,
                                           150, 165, 180, 195, 210, 225, 240, 255, 270, 285,
                                           300, 315, 330, 345, 27,  80,  100, 117, 207, 297};

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_ALMANAC_FACTS_H_
