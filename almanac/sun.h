// The sun as the almanacs give it: its apparent geocentric ecliptic longitude (referred to the true
// equinox of date, with nutation and the aberration of light), from the Earth's heliocentric
// longitude and distance of the VSOP87 theory (Bretagnon and Francou, 1988) as truncated in Meeus'
// Astronomical Algorithms (2nd ed., appendix III: within about 1" from 1800 to 2200), turned
// into the FK5 frame, with the nutation in longitude of the IAU 1980 theory (its terms of
// 0.001" and more) and the aberration -20.4898" / R. The moments at which it reaches a longitude
// (the solar terms, 二十四節気, at multiples of 15°) are found by Newton's method on that
// longitude.
#ifndef KVCAL_ALMANAC_SUN_H_
#define KVCAL_ALMANAC_SUN_H_

namespace kvcal::almanac {

// The sun's apparent longitude in degrees, 0 to 360, at a moment in Terrestrial Time.
double sun_apparent_longitude(double jd_tt);

// The same within about 0.01° (0.011° at most from 1873 to 2200), from the sun's mean elements and
// its equation of the centre (Meeus, chapter 25): a first approximation, at a fiftieth of the cost.
double sun_apparent_longitude_roughly(double jd_tt);

// The nutation in longitude, Δψ, in degrees, at a moment in Terrestrial Time.
double nutation_in_longitude(double jd_tt);

// The moment in Terrestrial Time, within a hundredth of a second of the theory, at which the
// sun's apparent longitude reaches `longitude` degrees (0 to 360) in Gregorian year `year`: 0 the
// March equinox, 90 the June solstice, 285 小寒 and 315 立春 early in the year, 270 the December
// solstice at its end.
double sun_reaches(int year, double longitude);

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_SUN_H_
