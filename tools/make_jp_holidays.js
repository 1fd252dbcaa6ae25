#!/usr/bin/env node
'use strict';
// Makes the Japanese holidays data directory from the published list of Japan's holidays:
//   node tools/make_jp_holidays.js SCRATCH OUT          writes OUT/kv_holdy.dat, OUT/kv_holdy.100..150
//   node tools/make_jp_holidays.js --check SCRATCH OUT  fails when OUT differs from what it would write
// SCRATCH is a folder where `npm install @holiday-jp/holiday_jp@2.5.1` was run.
//
// kvcal adds substitute holidays itself (before 2007 the day after a Sunday holiday, from 2007 on
// the first following day that is no holiday) and, from 2007 on, the citizens' holiday between two
// holidays of the month; everything else is listed. A Monday holiday that falls on its Monday of
// the month becomes a rule line, so that it falls right in any year; the others are dated lines.
// kv_holdy.dat holds the lines that are the same in every year from 2000 to 2050, with the
// names of 2050, and the equinoxes as rule lines of the solar terms; a year's own file holds the
// rest (its equinoxes as published), and the lines whose name differs that year.

const fs = require('fs');
const path = require('path');
const jp = require('./jp_holidays.js');

// The Monday holidays: the nth Monday of a month.
const monday_rules = [
  {names: ['成人の日'], month: 1, nth: 2},
  {names: ['海の日'], month: 7, nth: 3},
  {names: ['敬老の日'], month: 9, nth: 3},
  {names: ['体育の日', 'スポーツの日'], month: 10, nth: 2},
];

function nth_monday(year, month, nth) {
  const first = new Date(Date.UTC(year, month - 1, 1)).getUTCDay();
  return 1 + ((8 - first) % 7) + 7 * (nth - 1);
}

// The month qualifier of a rule line: "1" to "9", "a" to "c" for October to December.
function month_qualifier(month) {
  return month < 10 ? String(month) : 'abc'[month - 10];
}

function two(n) {
  return String(n).padStart(2, '0');
}

// A holiday as a line of a holidays file: its key (all before the name) and its name.
function line_of(h) {
  const name = jp.slot_name(h.name);
  const rule = monday_rules.find((r) => r.names.includes(name) && r.month === h.month);
  if (rule && nth_monday(h.year, h.month, rule.nth) === h.day) {
    return {key: `<MOx${month_qualifier(h.month)}--${rule.nth - 1}-`, name, month: h.month, day: h.day};
  }
  return {key: `${two(h.month)}/${two(h.day)} `, name, month: h.month, day: h.day};
}

function weekday(h) {
  return new Date(Date.UTC(h.year, h.month - 1, h.day)).getUTCDay();
}

// Whether kvcal adds the holiday itself, from the other holidays of its month (at gives the
// published holiday of a day of that month). A substitute: before 2007 the day after a Sunday
// holiday; from 2007 on, a day that a run of holidays links to a Sunday holiday. A citizens'
// holiday, from 2007 on: a day between two holidays of the month. Those across the end of a
// month (30 April 2019, between 29 April and 1 May) are listed.
function added_by_kvcal(h, at) {
  const named = (x) => x && !jp.is_substitute(x) && !jp.is_citizens(x);
  if (jp.is_substitute(h)) {
    if (h.year < jp.later_law_year) return named(at(h.day - 1)) && weekday(at(h.day - 1)) === 0;
    for (let d = h.day - 1; d >= 1 && at(d); --d) {
      if (named(at(d)) && weekday(at(d)) === 0) return true;
    }
    return false;
  }
  if (jp.is_citizens(h) && h.year >= jp.later_law_year) return named(at(h.day - 1)) && named(at(h.day + 1));
  return false;
}

function listed_lines(holidays, year) {
  const of_year = holidays.filter((h) => h.year === year);
  const at_in = (month) => (day) => of_year.find((o) => o.month === month && o.day === day);
  return of_year
    .filter((h) => !added_by_kvcal(h, at_in(h.month)))
    .map((h) => (jp.is_citizens(h) ? {...h, name: jp.citizens_name} : h))
    .map(line_of);
}

function file_bytes(comments, lines) {
  lines.sort((a, b) => a.month - b.month || a.day - b.day);
  const text = [...comments.map((c) => `# ${c}`), ...lines.map((l) => l.key + l.name)];
  return jp.sjis(text.map((t) => t + '\r\n').join(''));
}

const source = `from the npm package ${jp.package_name} ${jp.package_version}.`;

function data_files(holidays) {
  const years = [];
  for (let y = jp.first_year; y <= jp.last_year; ++y) years.push(y);
  const by_year = new Map(years.map((y) => [y, listed_lines(holidays, y)]));
  const last = by_year.get(jp.last_year);
  const common = last.filter((l) => years.every((y) => by_year.get(y).some((o) => o.key === l.key)));
  const common_name = new Map(common.map((l) => [l.key, l.name]));
  // 春分の日 and 秋分の日 of any year as rule lines: the days of 春分 and 秋分, the second solar
  // term of March and of September, which kvcal computes; each year's file lists them as published
  // (the same days from 2000 to 2050), and a year without a file of its own has them still.
  const equinoxes = [
    {key: '<SEx3--1-', name: '春分の日', month: 3, day: 0},
    {key: '<SEx9--1-', name: '秋分の日', month: 9, day: 0},
  ];
  const files = new Map();
  files.set(
    'kv_holdy.dat',
    file_bytes(
      [
        `Japan's holidays that fall alike in every year from ${jp.first_year} to ${jp.last_year}.`,
        `Each year's own file (kv_holdy.100 for 2000) lists the rest.`,
        `春分の日 and 秋分の日 are computed for any year: the days of 春分 and 秋分.`,
        `Made by tools/make_jp_holidays.js ${source}`,
      ],
      [...common, ...equinoxes],
    ),
  );
  for (const y of years) {
    const own = by_year.get(y).filter((l) => common_name.get(l.key) !== l.name);
    const comments = [
      `Japan's holidays of the year ${y} beside kv_holdy.dat.`,
      `Made by tools/make_jp_holidays.js ${source}`,
    ];
    files.set(`kv_holdy.${y - 1900}`, file_bytes(comments, own));
  }
  return files;
}

function main(args) {
  const check = args[0] === '--check';
  if (check) args = args.slice(1);
  if (args.length !== 2) {
    console.error('usage: make_jp_holidays.js [--check] SCRATCH OUT');
    return 2;
  }
  const [scratch, out] = args;
  const files = data_files(jp.published_holidays(scratch));
  if (!check) {
    fs.mkdirSync(out, {recursive: true});
    for (const [name, bytes] of files) fs.writeFileSync(path.join(out, name), bytes);
    console.log(`make_jp_holidays: ${files.size} files written to ${out}`);
    return 0;
  }
  const stale = [];
  for (const [name, bytes] of files) {
    const p = path.join(out, name);
    if (!fs.existsSync(p) || !fs.readFileSync(p).equals(bytes)) stale.push(name);
  }
  for (const name of fs.readdirSync(out)) {
    if (/^kv_holdy\./i.test(name) && !files.has(name)) stale.push(name);
  }
  if (stale.length > 0) {
    console.error(`make_jp_holidays: ${out} differs from what the package gives: ${stale.join(' ')}`);
    return 1;
  }
  console.log(`make_jp_holidays: all ${files.size} files in ${out} are as made`);
  return 0;
}

process.exitCode = main(process.argv.slice(2));
