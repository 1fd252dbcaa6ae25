/*
 * Gives the sun's apparent longitude at a moment in two ways, a full series and a short formula,
 * and inverts them to find when the sun reaches a given longitude. The full series sums the
 * Earth's motion round the sun, turns it to the view from the Earth, and corrects for nutation and
 * aberration. The short formula costs a few sines where the series takes well over a hundred
 * cosines, so the search does its early steps with it and finishes on the series. Moments are
 * Julian dates in Terrestrial Time; public functions take and return degrees, while the series
 * work in radians inside.
 */
#include "almanac/sun.h"

#include <cmath>
#include <numbers>

#include "almanac/time_scale.h"

namespace kvcal::almanac {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180.0;
// In radians, for corrections added before the longitude is turned into degrees.
constexpr double arcsecond = degree / 3600.0;

// A periodic term of the theory: a cos(b + c τ), τ in Julian millennia from J2000.0, a in 1e-8
// radians (longitude) or astronomical units (distance).
struct periodic_term {
  double a, b, c;
};

// The Earth's heliocentric longitude L0 to L5.
constexpr periodic_term l0[] = {
    {175347046, 0, 0},           {3341656, 4.6692568, 6283.0758500},
    {34894, 4.6261, 12566.1517}, {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},      {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},   {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},  {1273, 2.0371, 529.6910},
    {1199, 1.1096, 1577.3435},   {990, 5.233, 5884.927},
    {902, 2.045, 26.298},        {857, 3.508, 398.149},
    {780, 1.179, 5223.694},      {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},     {492, 4.205, 775.523},
    {357, 2.920, 0.067},         {317, 5.849, 11790.629},
    {284, 1.899, 796.298},       {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},      {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},      {202, 2.458, 6069.777},
    {156, 0.833, 213.299},       {132, 3.411, 2942.463},
    {126, 1.083, 20.775},        {115, 0.645, 0.980},
    {103, 0.636, 4694.003},      {102, 0.976, 15720.839},
    {102, 4.267, 7.114},         {99, 6.21, 2146.17},
    {98, 0.68, 155.42},          {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},         {85, 3.67, 71430.70},
    {80, 1.81, 17260.15},        {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},         {74, 3.50, 3154.69},
    {74, 4.68, 801.82},          {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},         {61, 1.82, 7084.90},
    {57, 2.78, 6286.60},         {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},         {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},         {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},         {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},        {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},        {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},         {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},        {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},         {25, 3.16, 4690.48},
};
// Each further table is multiplied by one more power of τ. The first entry here is the steady
// motion: 6283.3197 radians a millennium, or 1000.02 turns, as a thousand Julian years are
// slightly longer than a thousand tropical years.
constexpr periodic_term l1[] = {
    {628331966747, 0, 0},       {206059, 2.678235, 6283.075850},
    {4303, 2.6351, 12566.1517}, {425, 1.590, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},         {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.40, 796.30},         {36, 0.47, 775.52},
    {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},        {19, 4.97, 213.30},
    {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},        {12, 2.08, 4694.00},
    {11, 0.77, 553.57},         {10, 1.30, 6286.60},
    {10, 4.24, 1349.87},        {9, 2.70, 242.73},
    {9, 5.64, 951.72},          {8, 5.30, 2352.87},
    {6, 2.65, 9437.76},         {6, 4.67, 4690.48},
};
// The rows are not sorted strictly by size, and nothing depends on their order, as sum adds them
// all.
constexpr periodic_term l2[] = {
    {52919, 0, 0},     {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.30}, {16, 3.68, 155.42},        {10, 0.76, 18849.23},    {9, 2.06, 77713.77},
    {7, 0.83, 775.52}, {5, 4.66, 1577.34},        {4, 1.03, 7.11},         {4, 3.44, 5573.14},
    {3, 5.14, 796.30}, {3, 6.05, 5507.55},        {3, 1.19, 242.73},       {3, 6.12, 529.69},
    {3, 0.31, 398.15}, {3, 2.28, 553.57},         {2, 4.38, 5223.69},      {2, 3.75, 0.98},
};
constexpr periodic_term l3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},          {17, 5.49, 12566.15}, {3, 5.20, 155.42},
    {1, 4.72, 3.52},        {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
// A term with c = 0 is a constant, and a phase of 3.142 makes it negative: the first entry adds
// about -114. Tables l5, r1 and r2 use the same form.
constexpr periodic_term l4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr periodic_term l5[] = {{1, 3.14, 0}};

// The Earth's distance from the sun, R0 to R4.
constexpr periodic_term r0[] = {
    {100013989, 0, 0},
    {1670700, 3.0984635, 6283.0758500},
    {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715},
    {1628, 1.1739, 5753.3849},
    {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.770},
    {542, 4.564, 3930.210},
    {472, 3.661, 5884.927},
    {346, 0.964, 5507.553},
    {329, 5.900, 5223.694},
    {307, 0.299, 5573.143},
    {243, 4.273, 11790.629},
    {212, 5.847, 1577.344},
    {186, 5.022, 10977.079},
    {175, 3.012, 18849.228},
    {110, 5.055, 5486.778},
    {98, 0.89, 6069.78},
    {86, 5.69, 15720.84},
    {86, 1.27, 161000.69},
    {65, 0.27, 17260.15},
    {63, 0.92, 529.69},
    {57, 2.01, 83996.85},
    {56, 5.24, 71430.70},
    {49, 3.25, 2544.31},
    {47, 2.58, 775.52},
    {45, 5.54, 9437.76},
    {43, 6.01, 6275.96},
    {39, 5.36, 4694.00},
    {38, 2.39, 8827.39},
    {37, 0.83, 19651.05},
    {37, 4.90, 12139.55},
    {36, 1.67, 12036.46},
    {35, 1.84, 2942.46},
    {33, 0.24, 7084.90},
    {32, 0.18, 5088.63},
    {32, 1.78, 398.15},
    {28, 1.21, 6286.60},
    {28, 1.90, 6279.55},
    {26, 4.59, 10447.39},
};
// Multiplied by τ, like l1, but the distance has no large steady part: its leading term is a
// yearly swing.
constexpr periodic_term r1[] = {
    {103019, 1.107490, 6283.075850},
    {1721, 1.0644, 12566.1517},
    {702, 3.142, 0},
    {32, 1.02, 18849.23},
    {31, 2.84, 5507.55},
    {25, 1.32, 5223.69},
    {18, 1.42, 1577.34},
    {10, 5.91, 10977.08},
    {9, 1.42, 6275.96},
    {9, 0.27, 5486.78},
};
constexpr periodic_term r2[] = {
    {4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}, {12, 3.14, 0},
    {9, 3.63, 77713.77},       {6, 1.87, 5573.14},      {3, 5.47, 18849.23},
};
constexpr periodic_term r3[] = {{145, 4.273, 6283.076}, {7, 3.92, 12566.15}};
constexpr periodic_term r4[] = {{4, 2.56, 6283.08}};

// Adds one table at one moment. The result is still in units of 1e-8, which the caller scales once
// after combining the powers of τ.
template <std::size_t n>
double sum(const periodic_term (&terms)[n], double tau) {
  double s = 0;
  for (const periodic_term& t : terms) s += t.a * std::cos(t.b + t.c * tau);
  return s;
}

// A term of the nutation in longitude: the multiples of the moon's mean elongation D, the sun's
// mean anomaly M, the moon's mean anomaly M', its argument of latitude F and the longitude of its
// ascending node Ω, and the coefficient (s0 + s1 T) in units of 0.0001".
struct nutation_term {
  // The order of the multiples matches both the table rows and the sum in nutation_in_longitude.
  signed char d, m, mp, f, om;
  // s1 is the change per Julian century, not per millennium as in the longitude tables.
  double s0, s1;
};

// The IAU 1980 theory's terms of 0.001" and more (those left out add up to less than 0.03").
constexpr nutation_term nutation_terms[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6}, {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},       {0, 1, 0, 0, 0, 1426, -3.4},    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},      {0, 0, 0, 2, 1, -386, -0.4},    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},     {-2, 0, 1, 0, 0, -158, 0},      {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},         {2, 0, 0, 0, 0, 63, 0},         {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},         {0, 0, -1, 0, 1, -58, -0.1},    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},          {0, 0, -2, 2, 1, 46, 0},        {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},          {0, 0, 2, 0, 0, 29, 0},         {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},           {-2, 0, 0, 2, 0, -22, 0},       {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},        {2, 0, -1, 0, 1, 16, 0},        {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0},          {-2, 0, 1, 0, 1, -13, 0},       {0, -1, 0, 0, 1, -12, 0},
    {0, 0, 2, -2, 0, 11, 0},          {2, 0, -1, 2, 1, -10, 0},
};

double normalized_degrees(double x) {
  // fmod keeps the sign of its argument, so -10 stays -10 and needs a turn added to become 350.
  // Callers that divide the longitude into 30° steps rely on it not being negative.
  x = std::fmod(x, 360.0);
  return x < 0 ? x + 360.0 : x;
}

}  // namespace

double nutation_in_longitude(double jd_tt) {
  // Julian centuries from 2000, the unit these polynomials are written in.
  double t = (jd_tt - 2451545.0) / 36525.0;
  // The five angles are polynomials in degrees, turned to radians here so that the loop can add
  // whole multiples of them.
  double d = (297.85036 + t * (445267.111480 + t * (-0.0019142 + t / 189474.0))) * degree;
  double m = (357.52772 + t * (35999.050340 + t * (-0.0001603 - t / 300000.0))) * degree;
  double mp = (134.96298 + t * (477198.867398 + t * (0.0086972 + t / 56250.0))) * degree;
  double f = (93.27191 + t * (483202.017538 + t * (-0.0036825 + t / 327270.0))) * degree;
  double om = (125.04452 + t * (-1934.136261 + t * (0.0020708 + t / 450000.0))) * degree;
  double s = 0;
  for (const nutation_term& n : nutation_terms) {
    // Each row contributes one sine of a mixed angle. The first row, with the node alone,
    // dominates: 171996 units are 17.2 arcseconds.
    s += (n.s0 + n.s1 * t) * std::sin(n.d * d + n.m * m + n.mp * mp + n.f * f + n.om * om);
  }
  // From units of 0.0001 arcsecond to degrees, ready to add to a longitude in degrees.
  return s * 0.0001 / 3600.0;
}

double sun_apparent_longitude(double jd_tt) {
  // Julian millennia, ten times the unit used for the nutation. The frequencies in the tables are
  // per millennium, so the two must not be exchanged.
  double tau = (jd_tt - 2451545.0) / 365250.0;
  // Nested multiplication: each table is added and the whole multiplied by τ on the way out, so l5
  // ends up with the fifth power. The result is in radians and may be many turns.
  double l = (sum(l0, tau) +
              tau * (sum(l1, tau) +
                     tau * (sum(l2, tau) +
                            tau * (sum(l3, tau) + tau * (sum(l4, tau) + tau * sum(l5, tau)))))) *
             1e-8;
  // The distance in astronomical units, near 1; it is needed only for the aberration below.
  double r =
      (sum(r0, tau) +
       tau * (sum(r1, tau) + tau * (sum(r2, tau) + tau * (sum(r3, tau) + tau * sum(r4, tau))))) *
      1e-8;
  // Geocentric: the Earth seen from the sun, turned half round; then into the FK5 frame.
  double lambda = l + pi - 0.09033 * arcsecond;
  // From radians to degrees first, as the other two parts are in degrees. The last part is
  // aberration: the sun appears about 20.5 arcseconds behind its true place, slightly more when
  // the Earth is nearer to it.
  double apparent = lambda / degree + nutation_in_longitude(jd_tt) - 20.4898 / 3600.0 / r;
  return normalized_degrees(apparent);
}

double sun_apparent_longitude_roughly(double jd_tt) {
  double t = (jd_tt - 2451545.0) / 36525.0;
  // A mean longitude in degrees; inside this function the name hides the series table l0.
  double l0 = 280.46646 + t * (36000.76983 + t * 0.0003032);
  double m = (357.52911 + t * (35999.05029 - t * 0.0001537)) * degree;
  // The equation of the centre, how far the sun runs ahead of or behind its mean place on the
  // elliptical orbit: up to about 1.9°. The sines take radians, but the sum is in degrees.
  double c = (1.914602 - t * (0.004817 + t * 0.000014)) * std::sin(m) +
             (0.019993 - t * 0.000101) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
  double om = (125.04 - 1934.136 * t) * degree;
  // The constant 0.00569° stands for the aberration at mean distance (20.5 arcseconds) and the
  // sine for the largest nutation term (17.2 arcseconds); the smaller ones are dropped.
  return normalized_degrees(l0 + c - 0.00569 - 0.00478 * std::sin(om));
}

namespace {

// How far the sun has yet to go to a longitude, the short way round: -180° to 180°.
double degrees_to(double longitude, double at) {
  double off = longitude - at;
  // Removes the whole turns. To 0° from 359° the plain difference is -359; this adds a turn and
  // gives 1, so a search steps a day forward and not a year back. Exactly half a turn comes out as
  // -180.
  return off - 360.0 * std::floor(off / 360.0 + 0.5);
}

}  // namespace

double sun_reaches(int year, double longitude) {
  // The sun's mean place: at the March equinox near 20.5 March, the terms of 285° and on in the
  // months before it. Newton's method on the rough longitude first, each step by the sun's motion
  // there; then on the theory's longitude, which the rough one has brought within a few minutes.
  constexpr double mean_motion = 360.0 / 365.242189;
  // Longitudes from 285° on are reached from January to March, before the equinox used as the
  // origin. For 315° this gives -45°, about 45.7 days before it, in early February of the same
  // year; without the subtraction the search would settle in the next year.
  double from_equinox = longitude >= 285.0 ? longitude - 360.0 : longitude;
  // The day number used as a Julian date is noon Universal Time on 20 March, turned into
  // Terrestrial Time because the longitude functions expect it.
  double t = tt_of_ut(static_cast<double>(day_number(year, 3, 20)) + from_equinox / mean_motion);
  double motion = mean_motion;
  for (int i = 0; i < 8; ++i) {
    double at = sun_apparent_longitude_roughly(t);
    // Degrees per day, from the movement over half a day. Taking the difference through degrees_to
    // matters near the equinox: from 359.8° to 0.3° counts as 0.5°, not -359.5°. The sun moves
    // about a degree a day all year, so the divisor stays far from zero.
    motion = degrees_to(sun_apparent_longitude_roughly(t + 0.5), at) * 2.0;
    double step = degrees_to(longitude, at) / motion;
    t += step;
    // About nine seconds. The step has already been applied when it is tested, and the limit of
    // eight rounds ends the loop in any case.
    if (std::fabs(step) < 1e-4) break;
  }
  for (int i = 0; i < 4; ++i) {
    // Reuses the last motion from the rough search. The remaining distance is so small that an
    // approximate slope still converges, and each round then needs the costly series only once.
    double step = degrees_to(longitude, sun_apparent_longitude(t)) / motion;
    t += step;
    // About nine milliseconds of time, or 1e-7 degrees of the sun's motion.
    if (std::fabs(step) < 1e-7) break;
  }
  // Still in Terrestrial Time, so a caller that wants the day in Japan converts it to Universal
  // Time first.
  return t;
}

}  // namespace kvcal::almanac
