// The era year of every day from 1873 to 2200 against ICU's Japanese calendar (Node's Intl, with
// the system's ICU): kvcal's text ("令和元年", "令和9年") must be what ICU writes for the day, and
// the days just outside those years must have none. Exits 77 (skipped) without the Japanese
// calendar in this Node's ICU.
//
// usage: node era_against_icu.js ERA_DUMP
'use strict';
const { execFileSync } = require('child_process');

let format;
try {
  format = new Intl.DateTimeFormat('ja-JP-u-ca-japanese', {
    era: 'long', year: 'numeric', timeZone: 'UTC',
  });
  if (!format.resolvedOptions().calendar.startsWith('japanese')) throw new Error('no calendar');
} catch (e) {
  console.log(`ICU's Japanese calendar is not available: skipped (${e.message})`);
  process.exit(77);
}
const decoder = new TextDecoder('shift_jis');
const out = decoder.decode(execFileSync(process.argv[2], { maxBuffer: 64 << 20 }));
let days = 0;
const failures = [];
for (const line of out.split('\n')) {
  if (!line) continue;
  const [date, text = ''] = line.split(' ');
  const [y, m, d] = date.split('-').map(Number);
  const inside = y >= 1873 && y <= 2200;
  const want = inside ? format.format(new Date(Date.UTC(y, m - 1, d, 12))) : '';
  if (text !== want) failures.push(`${date}: kvcal ${text || '(none)'}, ICU ${want || '(none)'}`);
  days += inside;
}
console.log(`${days} days compared with ICU's Japanese calendar`);
for (const f of failures.slice(0, 20)) console.log(`FAIL ${f}`);
process.exit(failures.length ? 1 : 0);
