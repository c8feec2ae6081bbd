#!/bin/sh
# Sets our prayer times beside the npm package adhan over random place-days: places mostly
# between 60°S and 60°N and some beyond, each on the clock of the nearest city of the tz
# database (or of its own longitude's whole-hour zone), days from 1990 to 2040, every method,
# both madhabs and the three high-latitude rules. Prints the share that agree to the minute
# per method and per time, and the worst disagreements. adhan goes into a scratch folder that
# is removed; its Umm al-Qura runs get the 30 minutes of Ramadan's Isha as an adjustment, on
# the days our Hijri calendar calls Ramadan, since adhan leaves that rule to its caller.
# With SAMPLE=FILE it also writes adhan's times of the cases to FILE, with the seconds of
# each before its rounding, for prayer/world/tests/adhan_sample_test.cpp.
# Usage: bench/adhan_agreement.sh BUILD/bench/world-prayer-cases [CASES [SEED]]
set -eu
cases_program=${1:?usage: adhan_agreement.sh PATH/TO/world-prayer-cases [CASES [SEED]]}
count=${2:-4000}
seed=${3:-1}
zone_table=${ZONE_TABLE:-/usr/share/zoneinfo/zone1970.tab}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && npm install --silent --no-audit --no-fund adhan >/dev/null)

cat > "$scratch/cases.js" <<'JS'
// Random place-days, one a line: LAT LON ZONE DATE METHOD MADHAB RULE.
const fs = require('fs');
const [count, seed, table] = [Number(process.argv[2]), Number(process.argv[3]), process.argv[4]];
let state = seed >>> 0 || 1;
const random = () => {  // xorshift32, so that a seed gives the same cases everywhere
  state ^= state << 13; state >>>= 0; state ^= state >>> 17; state ^= state << 5; state >>>= 0;
  return state / 4294967296;
};
const dms = (text, degreeDigits) => {
  const sign = text[0] === '-' ? -1 : 1;
  const d = Number(text.slice(1, 1 + degreeDigits)), m = Number(text.slice(1 + degreeDigits, 3 + degreeDigits));
  const s = text.length > 3 + degreeDigits ? Number(text.slice(3 + degreeDigits, 5 + degreeDigits)) : 0;
  return sign * (d + m / 60 + s / 3600);
};
const cities = fs.readFileSync(table, 'utf8').split('\n').filter((l) => l && l[0] !== '#').map((l) => {
  const [, coordinates, zone] = l.split('\t');
  const split = coordinates.slice(1).search(/[+-]/) + 1;
  const lat = coordinates.slice(0, split), lon = coordinates.slice(split);
  return { lat: dms(lat, 2), lon: dms(lon, 3), zone };
});
const rad = Math.PI / 180;
const nearest = (lat, lon) => {
  let best = null, bestCos = -2;
  for (const c of cities) {
    const cos = Math.sin(lat * rad) * Math.sin(c.lat * rad) +
                Math.cos(lat * rad) * Math.cos(c.lat * rad) * Math.cos((lon - c.lon) * rad);
    if (cos > bestCos) { bestCos = cos; best = c.zone; }
  }
  return best;
};
const methods = ['muslim-world-league', 'egyptian', 'karachi', 'umm-al-qura', 'dubai',
                 'moonsighting-committee', 'north-america', 'kuwait', 'qatar', 'singapore',
                 'tehran', 'turkey'];
const rules = ['middle-of-the-night', 'seventh-of-the-night', 'twilight-angle'];
const first = Date.UTC(1990, 0, 1), days = (Date.UTC(2040, 11, 31) - first) / 86400000 + 1;
const lines = [];
for (let i = 0; i < count; ++i) {
  const high = random() < 0.12;
  const lat = high ? (random() < 0.8 ? 1 : -1) * (60 + random() * 12) : -60 + random() * 120;
  const lon = -180 + random() * 360;
  let zone = nearest(lat, lon);
  if (random() < 0.15) {
    const hours = Math.round(lon / 15);
    zone = hours === 0 ? 'Etc/GMT' : 'Etc/GMT' + (hours > 0 ? '-' : '+') + Math.abs(hours);
  }
  const date = new Date(first + Math.floor(random() * days) * 86400000).toISOString().slice(0, 10);
  const method = methods[Math.floor(random() * methods.length)];
  const madhab = random() < 0.5 ? 'shafi' : 'hanafi';
  const rule = rules[Math.floor(random() * rules.length)];
  lines.push([lat.toFixed(4), lon.toFixed(4), zone, date, method, madhab, rule].join(' '));
}
fs.writeFileSync(process.argv[5], lines.join('\n') + '\n');
JS

cat > "$scratch/compare.js" <<'JS'
// adhan on the same cases, and the agreement with ours.
const fs = require('fs');
const adhan = require('adhan');
const cases = fs.readFileSync(process.argv[2], 'utf8').trim().split('\n').map((l) => l.split(' '));
const ours = fs.readFileSync(process.argv[3], 'utf8').trim().split('\n').map((l) => l.split(' '));
const methodOf = {
  'muslim-world-league': 'MuslimWorldLeague', egyptian: 'Egyptian', karachi: 'Karachi',
  'umm-al-qura': 'UmmAlQura', dubai: 'Dubai', 'moonsighting-committee': 'MoonsightingCommittee',
  'north-america': 'NorthAmerica', kuwait: 'Kuwait', qatar: 'Qatar', singapore: 'Singapore',
  tehran: 'Tehran', turkey: 'Turkey',
};
const ruleOf = {
  'middle-of-the-night': adhan.HighLatitudeRule.MiddleOfTheNight,
  'seventh-of-the-night': adhan.HighLatitudeRule.SeventhOfTheNight,
  'twilight-angle': adhan.HighLatitudeRule.TwilightAngle,
};
const names = ['fajr', 'sunrise', 'dhuhr', 'asr', 'maghrib', 'isha'];
const perMethod = {}, perTime = names.map(() => [0, 0]);
const worst = [];
let agreeAll = 0, compared = 0, unknown = 0;
const sampleFile = process.argv[5];
const version = JSON.parse(fs.readFileSync(require.resolve('adhan').replace(/lib\/.*$/, 'package.json'), 'utf8')).version;
const sample = [
  `# adhan ${version} (npm, The MIT License (MIT), Copyright (c) 2016 Batoul Apps) on random`,
  `# place-days, written by SAMPLE=FILE bench/adhan_agreement.sh CASES-PROGRAM ${process.argv[6]} ${process.argv[7]}.`,
  '# Each line: LAT LON ZONE DATE METHOD MADHAB RULE; adhan\'s Fajr, sunrise, Dhuhr, Asr,',
  '# Maghrib and Isha as minutes since 1970-01-01 00:00 UTC, "-" where it gives none; then the',
  '# seconds of each instant before its rounding, within its own minute. adhan read the sun of',
  '# the UT day that ours reads (the date but across the date line) and, for Umm al-Qura on the',
  '# days our Hijri calendar calls Ramadan, Isha 30 minutes later.',
];
cases.forEach((c, i) => {
  const [lat, lon, zone, date, method, madhab, rule] = c;
  if (ours[i][0] === 'unknown-zone') { ++unknown; return; }
  ++compared;
  const [shift, hijriMonth, ...times] = ours[i];
  const params = adhan.CalculationMethod[methodOf[method]]();
  params.madhab = madhab === 'hanafi' ? adhan.Madhab.Hanafi : adhan.Madhab.Shafi;
  params.highLatitudeRule = ruleOf[rule];
  if (method === 'umm-al-qura' && hijriMonth === '9') params.adjustments.isha = 30;
  const [y, m, d] = date.split('-').map(Number);
  const day = new Date(Date.UTC(y, m - 1, d + Number(shift)));
  const coordinates = new adhan.Coordinates(Number(lat), Number(lon));
  const t = new adhan.PrayerTimes(coordinates, day, params);
  if (sampleFile) {
    params.rounding = adhan.Rounding.None;
    const exact = new adhan.PrayerTimes(coordinates, day, params);
    const minute = (d) => isNaN(d.getTime()) ? '-' : String(Math.floor(d.getTime() / 60000));
    const second = (d) => isNaN(d.getTime()) ? '-' : ((d.getTime() / 1000) % 60).toFixed(1);
    sample.push([...c, ...names.map((n) => minute(t[n])), ...names.map((n) => second(exact[n]))].join(' '));
  }
  const row = (perMethod[method] ??= names.map(() => [0, 0]));
  let all = true;
  names.forEach((name, k) => {
    // The minute a clock shows: adhan's rounded times may keep a fraction of a second.
    const theirs = isNaN(t[name].getTime()) ? '-' : String(Math.floor(t[name].getTime() / 60000));
    const agree = theirs === times[k];
    row[k][0] += agree; row[k][1] += 1; perTime[k][0] += agree; perTime[k][1] += 1;
    if (!agree) {
      all = false;
      const gap = theirs === '-' || times[k] === '-' ? Infinity : Math.abs(theirs - times[k]);
      worst.push({ gap, text: `${c.join(' ')} ${name}: ours ${times[k]} adhan ${theirs}` });
    }
  });
  agreeAll += all;
});
const share = ([a, n]) => (100 * a / n).toFixed(2).padStart(7);
console.log('method                   ' + names.map((n) => n.padStart(8)).join(''));
for (const method of Object.keys(methodOf)) {
  if (perMethod[method]) console.log(method.padEnd(25) + perMethod[method].map((s) => ' ' + share(s)).join(''));
}
console.log('all'.padEnd(25) + perTime.map((s) => ' ' + share(s)).join(''));
console.log(`place-days agreeing in all six times: ${agreeAll} of ${compared} (${share([agreeAll, compared]).trim()}%)` +
            (unknown ? `; ${unknown} left out for a zone newer than our tz data` : ''));
worst.sort((a, b) => b.gap - a.gap);
const absent = worst.filter((w) => w.gap === Infinity).length;
console.log(`disagreements: ${worst.length}, of which ${absent} a time one side gives and the other marks absent; the worst:`);
for (const w of worst.slice(0, Number(process.argv[4]))) console.log(`  ${w.gap === Infinity ? 'absent' : w.gap + ' min'}  ${w.text}`);
if (sampleFile) fs.writeFileSync(sampleFile, sample.join('\n') + '\n');
JS

export TZ=UTC
node "$scratch/cases.js" "$count" "$seed" "$zone_table" "$scratch/cases.txt"
"$cases_program" < "$scratch/cases.txt" > "$scratch/ours.txt"
node "$scratch/compare.js" "$scratch/cases.txt" "$scratch/ours.txt" "${WORST:-20}" \
    ${SAMPLE:+"$SAMPLE" "$count" "$seed"}
