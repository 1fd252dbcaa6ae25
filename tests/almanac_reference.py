#!/usr/bin/python3
"""The almanac against an independent ephemeris: Debian's python3-ephem.

Runs almanac_dump for 1900 to 2100 and checks, against ephem's moments, that every solar term
and every new moon lies within 30 s (in Terrestrial Time) and on the same day in Japan's time
(UTC+9), and that the lunisolar months and leap months equal the same rules applied to ephem's
moments. ephem gives apparent geocentric positions (nutation and aberration included), the
almanacs' convention: its new moon of Meeus' example 49.a is 1977-02-18 03:37:40 TT, as theirs.
Its dates are in Universal Time with its own ΔT, which ephem.delta_t gives: the moments are
compared in TT, and the days each with its own ΔT. Exits 77 (skipped) without ephem, 1 when KVCAL_REQUIRE_EPHEM is set.

usage: almanac_reference.py ALMANAC_DUMP
"""
import math
import os
import subprocess
import sys

try:
    import ephem
except ImportError:
    print("python3-ephem is not installed: skipped")
    sys.exit(1 if os.environ.get("KVCAL_REQUIRE_EPHEM") else 77)

FIRST, LAST = 1900, 2100
TOLERANCE_S = 30.0
DUBLIN = 2415020.0  # ephem's dates are Julian dates less this

# Moments within the difference of the two ΔT of a midnight in Japan's time, where the two fall on
# neighbouring days: (kind, key) -> (our day, ephem's day), as Julian day numbers.
NEAR_MIDNIGHT = {
    # 冬至 2095: just after midnight into 22 December by our ΔT, just before it by ephem's.
    ("T", (2095, 18)): (2486599, 2486598),
}

sun = ephem.Sun()


def apparent_sun(d):
    sun.compute(d)
    return ephem._libastro.eq_ecl(d, sun.g_ra, sun.g_dec)[0]


def jst_day(jd_ut):
    return math.floor(jd_ut + 0.5 + 9.0 / 24.0)


def tt_of(d):
    return float(d) + DUBLIN + ephem.delta_t(d) / 86400.0


def term_moment(approx_ut, degrees):
    target = math.radians(degrees)

    def off(d):
        return (apparent_sun(d) - target + math.pi) % (2 * math.pi) - math.pi

    return ephem.Date(ephem.newton(off, approx_ut, approx_ut + 0.01))


def principal_term_at(day):
    midnight = ephem.Date(day - 0.5 - 9.0 / 24.0 - DUBLIN)
    return int(math.degrees(apparent_sun(midnight)) // 30) % 12


def main():
    out = subprocess.run([sys.argv[1], str(FIRST - 1), str(LAST)], check=True,
                         capture_output=True, text=True).stdout
    terms, moons, months = {}, {}, {}
    for line in out.splitlines():
        f = line.split()
        if f[0] == "T":
            terms[(int(f[1]), int(f[2]))] = (float(f[3]), int(f[4]))
        elif f[0] == "N":
            moons[int(f[1])] = (float(f[2]), int(f[3]))
        elif f[0] == "M":
            months.setdefault(int(f[1]), []).append((int(f[2]), int(f[3]), int(f[4])))

    failures = []
    near = {}
    worst = {"T": 0.0, "N": 0.0}

    def check(kind, key, ours_tt, ours_day, ref):
        ref_tt = tt_of(ref)
        ref_day = jst_day(float(ref) + DUBLIN)
        diff = abs(ours_tt - ref_tt) * 86400.0
        worst[kind] = max(worst[kind], diff)
        if diff > TOLERANCE_S:
            failures.append(f"{kind} {key}: {diff:.1f} s from ephem ({ref} UT)")
        if ours_day != ref_day:
            near[(kind, key)] = (ours_day, ref_day)
        return ref_day

    ref_term_day = {}
    for (year, term), (tt, day) in sorted(terms.items()):
        approx = ephem.Date(tt - DUBLIN - ephem.delta_t(ephem.Date(tt - DUBLIN)) / 86400.0)
        ref = term_moment(approx, 15.0 * term)
        ref_term_day[(year, term)] = check("T", (year, term), tt, day, ref)

    ref_moon_day = {}
    for k, (tt, day) in sorted(moons.items()):
        ref = ephem.next_new_moon(ephem.Date(tt - DUBLIN - 1.0))
        ref_moon_day[k] = check("N", k, tt, day, ref)

    for key, days in near.items():
        if NEAR_MIDNIGHT.get(key) != days:
            failures.append(f"{key[0]} {key[1]}: our day {days[0]}, ephem's {days[1]}")
    for key in NEAR_MIDNIGHT:
        if key not in near:
            failures.append(f"{key} is listed near midnight but falls on the same day")

    # The lunisolar rules on ephem's days: months from new moon days, the 11th holding the
    # December solstice, a year of 13 months' first month without a principal term its leap month.
    new_moon_days = sorted(ref_moon_day.values())

    def month_holding(day):
        return max(i for i, d in enumerate(new_moon_days) if d <= day)

    for year in range(FIRST, LAST + 1):
        a = month_holding(ref_term_day[(year - 1, 18)])
        b = month_holding(ref_term_day[(year, 18)])
        firsts = new_moon_days[a:b + 1]
        count = b - a
        leap_at = -1
        if count == 13:
            term = principal_term_at(firsts[1])
            for i in range(1, count):
                nxt = principal_term_at(firsts[i + 1])
                if nxt == term:
                    leap_at = i
                    break
                term = nxt
        expected, number = [], 11
        for i in range(count):
            if i > 0 and i != leap_at:
                number = number % 12 + 1
            expected.append((firsts[i], number, 1 if i == leap_at else 0))
        if months.get(year) != expected:
            failures.append(f"lunisolar year {year}: ours {months.get(year)}, ephem's {expected}")

    print(f"{len(terms)} solar terms, worst {worst['T']:.1f} s; {len(moons)} new moons, "
          f"worst {worst['N']:.1f} s; {LAST - FIRST + 1} lunisolar years")
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
