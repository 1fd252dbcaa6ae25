// Writes the almanac's table (almanac/almanac_table.h) from the theory, as C++ source:
//   make_almanac_table OUT.cc [code]
// With "code" the table lies in a code section of the DOS program's far segment
// (.text.almanac_table), where tabled_facts.cc reads it through CS. Fails, naming the fact, where
// one does not fit its bits.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "almanac/almanac_facts.h"
#include "almanac/almanac_table.h"
#include "almanac/time_scale.h"

using namespace kvcal::almanac;

namespace {

[[noreturn]] void too_wide(const char* what, long where, long value) {
  std::fprintf(stderr, "make_almanac_table: %s at %ld is %ld, past its bits\n", what, where, value);
  std::exit(1);
}

// Accepts 0 to 2^bits - 1, so two bits hold 0 to 3. A negative value is refused as well, which
// keeps the conversion to unsigned exact and neighbouring fields clear when the result is shifted
// in.
unsigned field(const char* what, long where, long value, int bits) {
  if (value < 0 || value >= (1L << bits)) too_wide(what, where, value);
  return static_cast<unsigned>(value);
}

// The lunisolar year's first days, as lunisolar.cc counts them, from the theory's facts.
long holding(long day) {
  // Only a first guess, one lunation per 29.53 days in whole numbers; the division rounds toward
  // zero, so it can be too high before the base day. The two loops then settle on the k whose new
  // moon is on or before day while the next one is after it.
  long k = (day - 2451550) * 100 / 2953;
  while (computed_new_moon(k).day > day) --k;
  while (computed_new_moon(k + 1).day <= day) ++k;
  return k;
}

// The extern is needed because a const at namespace scope is otherwise local to its file. Elements
// are printed as plain numbers inside braces, so one too large for type is a narrowing error when
// the table is compiled.
void put_array(std::FILE* out, const char* type, const char* name, const std::vector<unsigned>& v,
               bool code) {
  std::fprintf(out, "extern const %s %s[%zu]%s = {", type, name, v.size(),
               code ? " __attribute__((section(\".text.almanac_table\")))" : "");
  for (std::size_t i = 0; i < v.size(); ++i) {
    std::fprintf(out, "%s%u,", i % 16 == 0 ? "\n    " : " ", v[i]);
  }
  std::fprintf(out, "\n};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_almanac_table OUT.cc [code]\n");
    return 2;
  }
  bool code = argc > 2 && std::string(argv[2]) == "code";

  std::vector<unsigned> lunations;
  for (long k = first_tabled_lunation; k <= last_tabled_lunation; ++k) {
    new_moon_facts f = computed_new_moon(k);
    // Bits 0-1 hold the day's distance above the least one, bits 2-5 the noon code, and the phases
    // p = 1, 2, 3 start at bits 6, 8 and 10: 12 bits in all.
    unsigned w = field("the new moon's day", k, f.day - mean_new_moon_day(k) - new_moon_least, 2);
    w |= field("the noon's age", k, noon_code(f), 4) << 2;
    for (int p = 1; p <= 3; ++p) {
      w |= field("a phase's day", k, computed_phase_day(k, p) - f.day - phase_least[p - 1], 2)
           << (2 * p + 4);
    }
    lunations.push_back(w);
  }

  std::vector<long> days(tabled_years * 30);
  // A starting value for the minimum, meant to be above any day of a year counted from 1 January.
  std::vector<unsigned> least(30, 400);
  for (int y = 0; y < tabled_years; ++y) {
    long january = day_number(first_tabled_year + y, 1, 1);
    for (int i = 0; i < 30; ++i) {
      days[y * 30 + i] = computed_sun_day(first_tabled_year + y, sun_longitudes[i]) - january;
      if (days[y * 30 + i] < least[i]) least[i] = static_cast<unsigned>(days[y * 30 + i]);
    }
  }
  std::vector<unsigned> offsets((tabled_years * 30 + 3) / 4);
  for (std::size_t i = 0; i < days.size(); ++i) {
    // Four offsets to a byte, lowest bits first: the second year's first longitude is i = 30, so
    // it goes into byte 7 at bits 4-5.
    offsets[i / 4] |= field("the sun's day", first_tabled_year + static_cast<long>(i) / 30,
                            days[i] - least[i % 30], 2)
                      << (2 * (i % 4));
  }

  std::vector<unsigned> leaps((tabled_years + 1) / 2);
  for (int y = 0; y < tabled_years; ++y) {
    int year = first_tabled_year + y;
    long from = holding(computed_sun_day(year - 1, 270));
    long to = holding(computed_sun_day(year, 270));
    unsigned leap = no_leap_month;
    // Thirteen lunations between the months holding successive winter solstices mean one is a leap
    // month. Fourteen first days are gathered because the last month needs the next one's start as
    // its end.
    if (to - from == 13) {
      long first_day[14];
      for (int i = 0; i <= 13; ++i) first_day[i] = computed_new_moon(from + i).day;
      int at = computed_leap_month_index(year, first_day);
      if (at >= 0) leap = field("the leap month", year, at, 4);
    }
    // Even y takes the low four bits, odd y the high four. no_leap_month is stored without passing
    // through field, so it must fit four bits too.
    leaps[y / 2] |= leap << (4 * (y % 2));
  }

  std::vector<unsigned> noons((tabled_years + 3) / 4);
  for (int y = 0; y < tabled_years; ++y) {
    for (int e = 0; e < 2; ++e) {
      // Bit 0 of a year's pair is for longitude 0, bit 1 for 180; y = 5 uses bits 2 and 3 of byte
      // 1.
      if (computed_sun_before_noon(first_tabled_year + y, 180 * e)) {
        noons[y / 4] |= 1u << (2 * (y % 4) + e);
      }
    }
  }

  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  // The sizes go into a static_assert, so a table made for other ranges than the header's stops
  // the build.
  std::fprintf(out,
               "// Made by tools/make_almanac_table.cc from the theory: the almanac's table\n"
               "// (almanac/almanac_table.h).\n#include \"almanac/almanac_table.h\"\n\n"
               "namespace kvcal::almanac {\n\n"
               "static_assert(lunation_words_size == %zu && sun_offsets_size == %zu &&\n"
               "              leap_months_size == %zu && equinox_noons_size == %zu);\n\n",
               lunations.size(), offsets.size(), leaps.size(), noons.size());
  put_array(out, "std::uint16_t", "lunation_words", lunations, code);
  put_array(out, "std::uint8_t", "sun_offsets", offsets, code);
  // Days counted from 1 January can pass 255, hence 16 bits; this array gets no section attribute
  // even with "code".
  put_array(out, "std::uint16_t", "sun_least", least, false);
  put_array(out, "std::uint8_t", "leap_months", leaps, code);
  put_array(out, "std::uint8_t", "equinox_noons", noons, code);
  std::fprintf(out, "}  // namespace kvcal::almanac\n");
  // Buffered output may reach the disk only on closing, so a failure here must fail the run.
  return std::fclose(out) == 0 ? 0 : 1;
}
