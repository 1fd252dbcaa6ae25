'use strict';
// What the Japanese holiday tools share: the published list of Japan's holidays (the npm package
// @holiday-jp/holiday_jp, installed into a scratch folder), the names kvcal shows for them, and
// Shift_JIS bytes for those names, made with Node's own decoder.

const path = require('path');

const package_name = '@holiday-jp/holiday_jp';
const package_version = '2.5.1';
const first_year = 2000;
const last_year = 2050;
// First year of the substitute law that kvcal applies from 2007 on, and of the citizens' holiday
// it adds itself.
const later_law_year = 2007;

// A holiday name slot holds 20 bytes with the line end: 19 bytes of name.
const name_room = 19;

const substitute_name = '振替休日';
const citizens_name = '国民の休日';

// The package's holidays as {year, month, day, name}, from the folder npm installed it into.
function published_holidays(scratch) {
  const module_dir = path.join(scratch, 'node_modules', ...package_name.split('/'));
  const version = require(path.join(module_dir, 'package.json')).version;
  if (version !== package_version) {
    throw new Error(`${package_name} ${version} found, ${package_version} expected`);
  }
  return Object.values(require(module_dir).holidays).map((h) => {
    const [year, month, day] = h.date.split('-').map(Number);
    return {year, month, day, name: h.name};
  });
}

// The package names a substitute "<holiday> 振替休日" and a day between two holidays "休日".
function is_substitute(h) {
  return h.name.endsWith(substitute_name);
}
function is_citizens(h) {
  return h.name === '休日';
}

let sjis_table = null;

// Unicode character to its Shift_JIS bytes, from decoding every double-byte code; the first code
// that decodes to a character is kept.
function sjis_of_char(ch) {
  if (!sjis_table) {
    sjis_table = new Map();
    const decoder = new TextDecoder('shift_jis', {fatal: true});
    const leads = [];
    for (let b = 0x81; b <= 0x9f; ++b) leads.push(b);
    for (let b = 0xe0; b <= 0xfc; ++b) leads.push(b);
    for (const lead of leads) {
      for (let trail = 0x40; trail <= 0xfc; ++trail) {
        if (trail === 0x7f) continue;
        let c;
        try {
          c = decoder.decode(Uint8Array.of(lead, trail));
        } catch (e) {
          continue;
        }
        if (c.length === 1 && !sjis_table.has(c)) sjis_table.set(c, [lead, trail]);
      }
    }
  }
  if (ch.charCodeAt(0) < 0x80) return [ch.charCodeAt(0)];
  const bytes = sjis_table.get(ch);
  if (!bytes) throw new Error(`no Shift_JIS code for ${JSON.stringify(ch)}`);
  return bytes;
}

function sjis(text) {
  return Buffer.from([...text].flatMap(sjis_of_char));
}

function from_sjis(bytes) {
  return new TextDecoder('shift_jis').decode(bytes);
}

// The name a holiday gets in the data files: the package's own when it fits the slot, else
// without its trailing note in full-width brackets (体育の日（スポーツの日） becomes 体育の日).
function slot_name(name) {
  if (sjis(name).length <= name_room) return name;
  const plain = name.replace(/（[^（）]*）$/, '');
  if (plain !== name && sjis(plain).length <= name_room) return plain;
  throw new Error(`holiday name too long for its slot: ${name}`);
}

// The name kvcal shows on a published holiday: its own names for substitutes and citizens'
// holidays, else the slot name.
function shown_name(h) {
  if (is_substitute(h)) return substitute_name;
  if (is_citizens(h)) return citizens_name;
  return slot_name(h.name);
}

module.exports = {
  package_name,
  package_version,
  first_year,
  last_year,
  later_law_year,
  citizens_name,
  published_holidays,
  is_substitute,
  is_citizens,
  sjis,
  from_sjis,
  slot_name,
  shown_name,
};
