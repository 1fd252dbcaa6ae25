// The moments of the moon's phases, from Meeus' Astronomical Algorithms (2nd ed., chapter 49):
// the mean phase of lunation k plus the periodic terms of the sun's and the moon's anomalies and
// the planetary terms, which give the moments at which the moon's apparent geocentric longitude
// exceeds the sun's by 0°, 90°, 180° and 270° to within some seconds of the ELP-2000/82 lunar
// theory. Lunation 0 is the new moon of 6 January 2000; earlier ones are negative.
#ifndef KVCAL_ALMANAC_MOON_PHASE_H_
#define KVCAL_ALMANAC_MOON_PHASE_H_

namespace kvcal::almanac {

enum moon_phase { new_moon = 0, first_quarter = 1, full_moon = 2, last_quarter = 3 };

// The moment in Terrestrial Time of phase `phase` of lunation `k`.
double phase_moment(long k, moon_phase phase);

// The lunation whose mean new moon is nearest to a moment (in either time scale): the true one
// lies within a day of it either way.
long lunation_near(double jd);

}  // namespace kvcal::almanac

#endif  // KVCAL_ALMANAC_MOON_PHASE_H_
