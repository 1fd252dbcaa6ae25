/*
 * Answers each question about the moon or the sun from the theory or the table, whichever one
 * shared flag names at the moment of the call.
 */
#include "almanac/almanac_facts.h"

namespace kvcal::almanac {
namespace {

bool from_table = false;

}  // namespace

void use_almanac_table(bool table) {
  from_table = table;
}

new_moon_facts new_moon_of(long k) {
  return from_table ? tabled_new_moon(k) : computed_new_moon(k);
}

long phase_day(long k, int phase) {
  return from_table ? tabled_phase_day(k, phase) : computed_phase_day(k, phase);
}

long sun_day(int year, int longitude) {
  return from_table ? tabled_sun_day(year, longitude) : computed_sun_day(year, longitude);
}

bool sun_before_noon(int year, int longitude) {
  return from_table ? tabled_sun_before_noon(year, longitude)
                    : computed_sun_before_noon(year, longitude);
}

int leap_month_index(int year, const long first_day[14]) {
  // Only the theory reads first_day, to compare the principal terms at the months' beginnings; the
  // table goes by the year alone.
  return from_table ? tabled_leap_month_index(year) : computed_leap_month_index(year, first_day);
}

}  // namespace kvcal::almanac
