#!/bin/sh
# Sets world-prayer-bench beside the npm package adhan over the same places and days (the
# Umm al-Qura method, a year from 2024-01-01 at the eight places of world_prayer_places.h),
# and prints both rates and their ratio. adhan goes into a scratch folder that is removed.
# Usage: bench/adhan_compare.sh BUILD/bench/world-prayer-bench
set -eu
bench=${1:?usage: adhan_compare.sh PATH/TO/world-prayer-bench}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && npm install --silent --no-audit --no-fund adhan >/dev/null)
cat > "$scratch/run.js" <<'JS'
const adhan = require('adhan');
const places = [[21.4225, 39.8262], [30.0444, 31.2357], [41.0082, 28.9784], [51.5074, -0.1278],
                [40.7128, -74.0060], [-6.2088, 106.8456], [24.8607, 67.0011], [1.3521, 103.8198]];
const params = adhan.CalculationMethod.UmmAlQura();
const coordinates = places.map(([lat, lon]) => new adhan.Coordinates(lat, lon));
let count = 0, sink = 0;
const start = process.hrtime.bigint();
for (let round = 0; round < 5; ++round) {
  for (let day = 0; day < 366; ++day) {
    const date = new Date(Date.UTC(2024, 0, 1 + day));
    for (const c of coordinates) {
      const t = new adhan.PrayerTimes(c, date, params);
      sink += t.isha.getTime() & 1;
      ++count;
    }
  }
}
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
console.log((count / seconds).toFixed(0) + ' ' + sink);
JS
ours=$("$bench" --benchmark_filter='BM_WorldPlaceDay/3$' --benchmark_format=json 2>/dev/null |
       sed -n 's/.*"items_per_second": \([0-9.e+]*\).*/\1/p' | head -n 1)
theirs=$(node "$scratch/run.js" | cut -d' ' -f1)
awk -v ours="$ours" -v theirs="$theirs" 'BEGIN {
    printf "world-prayer-bench: %.0f place-days/s\nadhan (Node):       %.0f place-days/s\nratio:              %.1fx\n", ours, theirs, ours / theirs }'
