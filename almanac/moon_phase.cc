/*
 * Computes when a phase of the moon occurs, by taking the evenly spaced mean phase and adding sine
 * corrections in days. The phase selects a correction table, and one loop sums whichever table it
 * is given; small planetary corrections then apply to all phases alike. The inverse direction is
 * only approximate: a date is rounded to the nearest mean new moon, and callers search on from
 * there with the exact moments. Results are in Terrestrial Time and need converting before they
 * are turned into a day in Japan.
 */
#include "almanac/moon_phase.h"

#include <cmath>
#include <numbers>

namespace kvcal::almanac {
namespace {

constexpr double degree = std::numbers::pi / 180.0;
// The mean days from one new moon to the next.
constexpr double mean_lunation = 29.530588861;
// Julian date of the mean new moon of lunation 0. The true one differs by hours, which the
// periodic terms supply.
constexpr double lunation_zero = 2451550.09766;

// A periodic term of a phase: coefficient in days, the power of the eccentricity factor E it is
// multiplied by, and the multiples of the sun's mean anomaly M, the moon's mean anomaly M', its
// argument of latitude F and the longitude of its ascending node Ω in the sine's argument.
struct phase_term {
  double c;
  // Signed, because the multiples can be negative. The order here is the order of the numbers in
  // each table row.
  signed char e, m, mp, f, om;
};

// Largest first. The leading term alone moves the moment by up to 0.407 days, nearly ten hours.
constexpr phase_term new_moon_terms[] = {
    {-0.40720, 0, 0, 1, 0, 0}, {0.17241, 1, 1, 0, 0, 0},    {0.01608, 0, 0, 2, 0, 0},
    {0.01039, 0, 0, 0, 2, 0},  {0.00739, 1, -1, 1, 0, 0},   {-0.00514, 1, 1, 1, 0, 0},
    {0.00208, 2, 2, 0, 0, 0},  {-0.00111, 0, 0, 1, -2, 0},  {-0.00057, 0, 0, 1, 2, 0},
    {0.00056, 1, 1, 2, 0, 0},  {-0.00042, 0, 0, 3, 0, 0},   {0.00042, 1, 1, 0, 2, 0},
    {0.00038, 1, 1, 0, -2, 0}, {-0.00024, 1, -1, 2, 0, 0},  {-0.00017, 0, 0, 0, 0, 1},
    {-0.00007, 0, 2, 1, 0, 0}, {0.00004, 0, 0, 2, -2, 0},   {0.00004, 0, 3, 0, 0, 0},
    {0.00003, 0, 1, 1, -2, 0}, {0.00003, 0, 0, 2, 2, 0},    {-0.00003, 0, 1, 1, 2, 0},
    {0.00003, 0, -1, 1, 2, 0}, {-0.00002, 0, -1, 1, -2, 0}, {-0.00002, 0, 1, 3, 0, 0},
    {0.00002, 0, 0, 4, 0, 0},
};

// The same arguments in the same order as for the new moon; only the first seven coefficients
// differ.
constexpr phase_term full_moon_terms[] = {
    {-0.40614, 0, 0, 1, 0, 0}, {0.17302, 1, 1, 0, 0, 0},    {0.01614, 0, 0, 2, 0, 0},
    {0.01043, 0, 0, 0, 2, 0},  {0.00734, 1, -1, 1, 0, 0},   {-0.00515, 1, 1, 1, 0, 0},
    {0.00209, 2, 2, 0, 0, 0},  {-0.00111, 0, 0, 1, -2, 0},  {-0.00057, 0, 0, 1, 2, 0},
    {0.00056, 1, 1, 2, 0, 0},  {-0.00042, 0, 0, 3, 0, 0},   {0.00042, 1, 1, 0, 2, 0},
    {0.00038, 1, 1, 0, -2, 0}, {-0.00024, 1, -1, 2, 0, 0},  {-0.00017, 0, 0, 0, 0, 1},
    {-0.00007, 0, 2, 1, 0, 0}, {0.00004, 0, 0, 2, -2, 0},   {0.00004, 0, 3, 0, 0, 0},
    {0.00003, 0, 1, 1, -2, 0}, {0.00003, 0, 0, 2, 2, 0},    {-0.00003, 0, 1, 1, 2, 0},
    {0.00003, 0, -1, 1, 2, 0}, {-0.00002, 0, -1, 1, -2, 0}, {-0.00002, 0, 1, 3, 0, 0},
    {0.00002, 0, 0, 4, 0, 0},
};

// Shared by both quarters, which differ only in the sign of a further correction in phase_moment.
// The moon's anomaly weighs more here: 0.628 days, about fifteen hours.
constexpr phase_term quarter_terms[] = {
    {-0.62801, 0, 0, 1, 0, 0}, {0.17172, 1, 1, 0, 0, 0},    {-0.01183, 1, 1, 1, 0, 0},
    {0.00862, 0, 0, 2, 0, 0},  {0.00804, 0, 0, 0, 2, 0},    {0.00454, 1, -1, 1, 0, 0},
    {0.00204, 2, 2, 0, 0, 0},  {-0.00180, 0, 0, 1, -2, 0},  {-0.00070, 0, 0, 1, 2, 0},
    {-0.00040, 0, 0, 3, 0, 0}, {-0.00034, 1, -1, 2, 0, 0},  {0.00032, 1, 1, 0, 2, 0},
    {0.00032, 1, 1, 0, -2, 0}, {-0.00028, 2, 2, 1, 0, 0},   {0.00027, 1, 1, 2, 0, 0},
    {-0.00017, 0, 0, 0, 0, 1}, {-0.00005, 0, -1, 1, -2, 0}, {0.00004, 0, 0, 2, 2, 0},
    {-0.00004, 0, 1, 1, 2, 0}, {0.00004, 0, -2, 1, 0, 0},   {0.00003, 0, 1, 1, -2, 0},
    {0.00003, 0, 3, 0, 0, 0},  {0.00002, 0, 0, 2, -2, 0},   {0.00002, 0, -1, 1, 2, 0},
    {-0.00002, 0, 1, 3, 0, 0},
};

// The planetary arguments A1 to A14: a + b k (degrees), and their coefficients (days).
struct planetary_term {
  double a, b, c;
};
// The first entry must stay first, and the count at 14: phase_moment gives entry 0 an extra
// quadratic part and loops over exactly 14.
constexpr planetary_term planetary_terms[] = {
    {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
    {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
    {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
    {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
    {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
};

// The table's length is deduced from the array, so the tables may differ in size. Angles are in
// radians, the result in days.
template <std::size_t n>
double periodic(const phase_term (&terms)[n], double e, double m, double mp, double f, double om) {
  double s = 0;
  for (const phase_term& t : terms) {
    // Knows the powers 0, 1 and 2 only; any other value in a table would count as 2.
    double factor = t.e == 0 ? 1.0 : t.e == 1 ? e : e * e;
    s += t.c * factor * std::sin(t.m * m + t.mp * mp + t.f * f + t.om * om);
  }
  return s;
}

}  // namespace

double phase_moment(long lunation, moon_phase phase) {
  // A phase is a quarter step past its lunation's new moon: the full moon of lunation 10 has k =
  // 10.5. The polynomials below all take this fractional k.
  double k = static_cast<double>(lunation) + 0.25 * static_cast<int>(phase);
  // Julian centuries from 2000, at 1236.85 lunations to the century.
  double t = k / 1236.85;
  double t2 = t * t;
  // The mean phase. For lunation -283 it is about 2443192.9410; the corrections below bring it to
  // 2443192.6512, some seven hours earlier.
  double jde = lunation_zero + mean_lunation * k +
               t2 * (0.00015437 + t * (-0.000000150 + t * 0.00000000073));
  // Scales the terms holding the sun's anomaly, whose size follows the slowly changing
  // eccentricity of the Earth's orbit. It is 1 in 2000.
  double e = 1 - t * (0.002516 + t * 0.0000074);
  // These angles run to many turns and are not reduced, since sine and cosine repeat.
  double m = (2.5534 + 29.10535670 * k - t2 * (0.0000014 + t * 0.00000011)) * degree;
  double mp =
      (201.5643 + 385.81693528 * k + t2 * (0.0107582 + t * (0.00001238 - t * 0.000000058))) *
      degree;
  double f =
      (160.7108 + 390.67050284 * k + t2 * (-0.0016118 + t * (-0.00000227 + t * 0.000000011))) *
      degree;
  double om = (124.7746 - 1.56375588 * k + t2 * (0.0020672 + t * 0.00000215)) * degree;

  switch (phase) {
    case new_moon:
      jde += periodic(new_moon_terms, e, m, mp, f, om);
      break;
    case full_moon:
      jde += periodic(full_moon_terms, e, m, mp, f, om);
      break;
    case first_quarter:
    case last_quarter: {
      jde += periodic(quarter_terms, e, m, mp, f, om);
      double w = 0.00306 - 0.00038 * e * std::cos(m) + 0.00026 * std::cos(mp) -
                 0.00002 * std::cos(mp - m) + 0.00002 * std::cos(mp + m) +
                 0.00002 * std::cos(2 * f);
      // The correction w delays a first quarter and advances a last quarter by the same formula.
      jde += phase == first_quarter ? w : -w;
      break;
    }
  }
  for (int i = 0; i < 14; ++i) {
    const planetary_term& p = planetary_terms[i];
    double a = p.a + p.b * k;
    // Only the first planetary argument has a part in the square of the time.
    if (i == 0) a -= 0.009173 * t2;
    jde += p.c * std::sin(a * degree);
  }
  return jde;
}

long lunation_near(double jd) {
  // Rounds to the nearest, so the new moon may be before or after jd: 2443192.0 gives -283.03 and
  // so -283, whose new moon comes later that day. Callers that need the one before must step back
  // themselves.
  return std::lround((jd - lunation_zero) / mean_lunation);
}

}  // namespace kvcal::almanac
