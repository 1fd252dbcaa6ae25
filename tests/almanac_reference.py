#!/usr/bin/python3
"""The almanac against independent ephemerides: Debian's python3-ephem, and where the day is in
doubt the Swiss Ephemeris of Debian's swetest (built on JPL's DE431).

Runs almanac_dump for 1873 to 2200 and checks, against ephem's moments, that every solar term, the
sun at the longitudes of the seasonal days and every phase of the moon lie within 30 s (in
Terrestrial Time), and that each falls on the same day in Japan's civil time (UT+9 from 1888,
Tokyo's mean time, UT+9h19m01s, before) under the almanac's own ΔT, which the dump gives as the
difference of its two moments. ephem gives apparent geocentric positions (nutation and aberration
included), the almanacs' convention, but follows the IAU 1976 precession and a truncated theory of
the sun: where its day differs from ours, swetest decides, from the sun's longitude (or the moon's
elongation from the sun) at the midnight between the two days, which of them the moment falls on.
The lunisolar months and leap months must equal the same rules applied to the days so found.
Exits 77 (skipped) without ephem or swetest, 1 when KVCAL_REQUIRE_EPHEM is set.

usage: almanac_reference.py ALMANAC_DUMP
"""
import math
import os
import shutil
import subprocess
import sys

try:
    import ephem
except ImportError:
    ephem = None
SWETEST = shutil.which("swetest")
if ephem is None or SWETEST is None:
    print("python3-ephem or swetest is not installed: skipped")
    sys.exit(1 if os.environ.get("KVCAL_REQUIRE_EPHEM") else 77)

FIRST, LAST = 1873, 2200
TOLERANCE_S = 30.0
DUBLIN = 2415020.0  # ephem's dates are Julian dates less this
STANDARD_TIME_FIRST_DAY = 2410638  # 1 January 1888
JST = 9.0 / 24.0
TOKYO_MEAN = (9 * 3600 + 19 * 60 + 1) / 86400.0

sun = ephem.Sun()


def apparent_sun(d):
    sun.compute(d)
    return ephem._libastro.eq_ecl(d, sun.g_ra, sun.g_dec)[0]


def jst_day(jd_ut):
    day = math.floor(jd_ut + 0.5 + JST)
    return day if day >= STANDARD_TIME_FIRST_DAY else math.floor(jd_ut + 0.5 + TOKYO_MEAN)


def midnight(day):
    return day - 0.5 - (JST if day >= STANDARD_TIME_FIRST_DAY else TOKYO_MEAN)


def tt_of(d):
    return float(d) + DUBLIN + ephem.delta_t(d) / 86400.0


def term_moment(approx_ut, degrees):
    target = math.radians(degrees)

    def off(d):
        return (apparent_sun(d) - target + math.pi) % (2 * math.pi) - math.pi

    return ephem.Date(ephem.newton(off, approx_ut, approx_ut + 0.01))


NEXT_PHASE = [ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon,
              ephem.next_last_quarter_moon]


def swetest_longitudes(jd_tt):
    out = subprocess.run([SWETEST, f"-bj{jd_tt:.8f}", "-p01", "-fl", "-head"], check=True,
                         capture_output=True, text=True).stdout.split()
    return float(out[0]), float(out[1])


def precise_day(kind, angle, days, delta_t):
    """The day, of the two, on which the precise ephemeris puts the moment: it has passed at the
    midnight between them when the sun (or the moon's elongation) is past the angle there."""
    later = max(days)
    sun_at, moon_at = swetest_longitudes(midnight(later) + delta_t)
    at = sun_at if kind == "T" else moon_at - sun_at
    passed = (at - angle) % 360.0 < 180.0
    return later - 1 if passed else later


def main():
    out = subprocess.run([sys.argv[1], str(FIRST - 1), str(LAST)], check=True,
                         capture_output=True, text=True).stdout
    terms, phases, months = {}, {}, {}
    for line in out.splitlines():
        f = line.split()
        if f[0] == "T":
            terms[(int(f[1]), int(f[2]))] = (float(f[3]), float(f[4]), int(f[5]))
        elif f[0] == "P":
            phases[(int(f[1]), int(f[2]))] = (float(f[3]), float(f[4]), int(f[5]))
        elif f[0] == "M":
            months.setdefault(int(f[1]), []).append((int(f[2]), int(f[3]), int(f[4])))

    failures, decided = [], []
    worst = {"T": 0.0, "P": 0.0}

    def check(kind, key, angle, ours, ref):
        tt, ut, day = ours
        ref_tt = tt_of(ref)
        diff = abs(tt - ref_tt) * 86400.0
        worst[kind] = max(worst[kind], diff)
        if diff > TOLERANCE_S:
            failures.append(f"{kind} {key}: {diff:.1f} s from ephem ({ref} UT)")
        ref_day = jst_day(ref_tt - (tt - ut))
        if ref_day == day:
            return day
        precise = precise_day(kind, angle, (day, ref_day), tt - ut)
        decided.append(f"{kind} {key}: ours {day}, ephem's {ref_day}, swetest's {precise}")
        if precise != day:
            failures.append(decided[-1])
        return precise

    ref_term_day = {}
    for (year, longitude), ours in sorted(terms.items()):
        ref = term_moment(ephem.Date(ours[1] - DUBLIN), float(longitude))
        ref_term_day[(year, longitude)] = check("T", (year, longitude), longitude, ours, ref)

    ref_new_moon_days = []
    for (k, p), ours in sorted(phases.items()):
        ref = NEXT_PHASE[p](ephem.Date(ours[1] - DUBLIN - 1.0))
        day = check("P", (k, p), 90.0 * p, ours, ref)
        if p == 0:
            ref_new_moon_days.append(day)

    # The lunisolar rules on those days: months from new moon days, the 11th holding the December
    # solstice, a year of 13 months' first month without a principal term its leap month.
    def principal_term_at(day):
        return int(math.degrees(apparent_sun(ephem.Date(midnight(day) - DUBLIN))) // 30) % 12

    def month_holding(day):
        return max(i for i, d in enumerate(ref_new_moon_days) if d <= day)

    for year in range(FIRST, LAST + 1):
        a = month_holding(ref_term_day[(year - 1, 270)])
        b = month_holding(ref_term_day[(year, 270)])
        firsts = ref_new_moon_days[a:b + 1]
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

    print(f"{len(terms)} moments of the sun, worst {worst['T']:.1f} s; {len(phases)} phases, "
          f"worst {worst['P']:.1f} s; {LAST - FIRST + 1} lunisolar years; "
          f"{len(decided)} days decided by swetest")
    for d in decided:
        print("decided", d)
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
