#!/usr/bin/env node
'use strict';
// Checks the shipped Japanese holidays against the published list, month by month:
//   node tools/check_jp_holidays.js KVCAL DATA SCRATCH
// runs the built kvcal (KVCAL) with DATA as its data directory on a template of the 31 day
// numbers and holiday names of each month from 2000 to 2050, and compares the days it gives the
// holiday pen, and their names, with the holidays of the npm package installed in SCRATCH.
// Prints "N of M months right" and fails on any month that is not.

const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');
const jp = require('./jp_holidays.js');

// Pens "1" (Sunday) to "7" (Saturday), "9" on holidays.
const pens = '12345679';
const holiday_pen = '9';

function template(year, month) {
  const lines = [`ch "$${year}/${String(month).padStart(2, '0')} ${pens}`];
  for (let d = 1; d <= 31; ++d) lines.push(`ch "!${d}`, `ch "h${d}`);
  return lines.map((l) => l + '\r\n').join('');
}

// Day by day, the pen kvcal gave the day number and the holiday name it wrote.
function read_output(bytes) {
  const records = bytes.toString('latin1').split('\r\n');
  const days = new Map();
  for (let i = 1; i < records.length; ++i) {
    const m = /^ch "( [1-9]|[1-3][0-9])$/.exec(records[i]);
    if (!m || !records[i - 1].startsWith('cn')) continue;
    let j = i + 1;
    while (j < records.length && !records[j].startsWith('ch "')) ++j;
    const name = j < records.length ? records[j].slice(4) : '';
    days.set(Number(m[1]), {pen: records[i - 1].slice(2), name: jp.from_sjis(Buffer.from(name, 'latin1'))});
  }
  return days;
}

function days_in(year, month) {
  return new Date(Date.UTC(year, month, 0)).getUTCDate();
}

// What is wrong with a month: an empty list when it is right.
function month_faults(year, month, got, expected) {
  const faults = [];
  for (let d = 1; d <= days_in(year, month); ++d) {
    const g = got.get(d);
    const want = expected.get(d);
    const weekday = new Date(Date.UTC(year, month - 1, d)).getUTCDay();
    if (!g) {
      faults.push(`day ${d} missing`);
    } else if (want !== undefined && g.pen !== holiday_pen) {
      faults.push(`${d}: ${want} not marked`);
    } else if (want === undefined && g.pen !== pens[weekday]) {
      faults.push(`${d}: marked${g.name ? ' ' + g.name : ''} (pen ${g.pen}), not a holiday`);
    } else if ((want ?? '') !== g.name.replace(/\n$/, '')) {
      faults.push(`${d}: named ${JSON.stringify(g.name)}, ${JSON.stringify(want ?? '')} expected`);
    }
  }
  if (got.size !== days_in(year, month)) faults.push(`${got.size} days written`);
  return faults;
}

function main(args) {
  if (args.length !== 3) {
    console.error('usage: check_jp_holidays.js KVCAL DATA SCRATCH');
    return 2;
  }
  const kvcal = path.resolve(args[0]);
  const data = path.resolve(args[1]);
  const published = jp.published_holidays(args[2]);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kvcal-jp-'));
  let months = 0;
  let right = 0;
  let holidays = 0;
  const wrong = [];
  try {
    for (let year = jp.first_year; year <= jp.last_year; ++year) {
      for (let month = 1; month <= 12; ++month) {
        const expected = new Map(
          published.filter((h) => h.year === year && h.month === month).map((h) => [h.day, jp.shown_name(h)]),
        );
        fs.writeFileSync(path.join(work, 'xch_temp.txt'), template(year, month));
        fs.rmSync(path.join(work, 'temp.txt'), {force: true});
        const run = spawnSync(kvcal, [data], {cwd: work});
        if (run.status !== 0) {
          throw new Error(`kvcal exited ${run.status} for ${year}/${month}: ${run.stderr}`);
        }
        const got = read_output(fs.readFileSync(path.join(work, 'temp.txt')));
        const faults = month_faults(year, month, got, expected);
        ++months;
        holidays += expected.size;
        if (faults.length === 0) ++right;
        else wrong.push(`${year}-${String(month).padStart(2, '0')}: ${faults.join('; ')}`);
      }
    }
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
  for (const w of wrong.slice(0, 40)) console.log(w);
  console.log(
    `check_jp_holidays: ${right} of ${months} months right, ${jp.first_year}-01 to ${jp.last_year}-12 ` +
      `(${holidays} published holidays, ${jp.package_name} ${jp.package_version})`,
  );
  console.log(`holidays: ${right} passed, ${months - right} failed`);
  return right === months ? 0 : 1;
}

process.exitCode = main(process.argv.slice(2));
