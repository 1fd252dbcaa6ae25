#!/usr/bin/env python3
"""The months before and after every month of 1900 to 2100, through the built kvcal, against
Python's calendar module: the small calendars' grids ("pdRC, "ndRC) with each day in its
weekday's pen, their months and years ("pm, "py, "nm, "ny), and the filled grid ("!fRC, "!fRCP)
with the neighbouring months' days in their cells.

usage: neighbours_every_month.py KVCAL WORK_DIR
"""
import calendar
import datetime
import os
import subprocess
import sys

# Pens 0 to 6 for Sunday to Saturday, 7 for holidays (there are none: no data files), so that a
# day's pen says which column it stands in.
PENS = "01234567"
CELLS = [f"{r}{c}" for r in range(6) for c in range(7)]
FORMS = ([f"pd{rc}" for rc in CELLS] + [f"nd{rc}" for rc in CELLS] + ["pm", "py", "nm", "ny"] +
         [f"!f{rc}" for rc in CELLS] + [f"!f{rc}9" for rc in CELLS])
SUNDAY_FIRST = calendar.Calendar(firstweekday=6)


def drawing(year, month):
    lines = ["cnx", f'ch 0 0 1 0 "${year:04d}/{month:02d} {PENS}']
    lines += [f'ch 0 0 1 0 "{form}' for form in FORMS]
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def beside(year, month, step):
    months = year * 12 + month - 1 + step
    return months // 12, months % 12 + 1


def grid(year, month):
    """42 cells, row by row from the week of the 1st, Sunday first: the day or 0."""
    weeks = SUNDAY_FIRST.monthdayscalendar(year, month)
    cells = [d for week in weeks for d in week]
    return cells + [0] * (42 - len(cells))


def day_record(pen, day):
    return f'cn{pen}\r\nch 0 0 1 0 "{day:2d}\r\n'


def expected(year, month):
    out = ["hd\r\n", 'cnx\r\nch 0 0 1 0 "%d\r\n' % month]
    for step in (-1, 1):
        y, m = beside(year, month, step)
        for cell, day in enumerate(grid(y, m)):
            if day:
                out.append(day_record(PENS[cell % 7], day))
    for step in (-1, 1):
        y, m = beside(year, month, step)
        out.append('cnx\r\nch 0 0 1 0 "%d\r\n' % m)
        out.append('cnx\r\nch 0 0 1 0 "%d\r\n' % y)
    # The filled grid: the dates from the Sunday on or before the 1st, 42 of them.
    start = next(SUNDAY_FIRST.itermonthdates(year, month))
    dates = [start + datetime.timedelta(days=i) for i in range(42)]
    for own_pen_only in (True, False):
        for cell, date in enumerate(dates):
            in_month = date.month == month
            pen = PENS[cell % 7] if in_month or own_pen_only else "9"
            out.append(day_record(pen, date.day))
    return "".join(out).encode("ascii")


def main():
    kvcal, work = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(work, exist_ok=True)
    wrong = 0
    for year in range(1900, 2101):
        for month in range(1, 13):
            with open(os.path.join(work, "xch_temp.txt"), "wb") as f:
                f.write(drawing(year, month))
            run = subprocess.run([kvcal], cwd=work, capture_output=True)
            with open(os.path.join(work, "temp.txt"), "rb") as f:
                got = f.read()
            if run.returncode != 0 or got != expected(year, month):
                wrong += 1
                if wrong <= 5:
                    print(f"{year}/{month:02d}: status {run.returncode}, temp.txt differs")
    print(f"{201 * 12 - wrong} of {201 * 12} months right")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
