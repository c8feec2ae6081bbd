#!/bin/sh
# Sets world-prayer-bench beside the npm package adhan over the same place-days with the Umm
# al-Qura method, and prints both rates and their ratio for each of the benchmark's two sets
# (world_prayer_places.h): consecutive days, a year from 2024-01-01 at the eight places, and
# 100,000 shuffled place-days, which adhan draws here from the same xorshift32 and seed.
# Each rate is the median of five runs. adhan goes into a scratch folder that is removed.
# Usage: bench/adhan_compare.sh BUILD/bench/world-prayer-bench
set -eu
bench=${1:?usage: adhan_compare.sh PATH/TO/world-prayer-bench}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && npm install --silent --no-audit --no-fund adhan >/dev/null)
cat > "$scratch/run.js" <<'JS'
// Place-days a second for each set, the median of five timed runs after one to warm up.
const adhan = require('adhan');
const places = [[21.4225, 39.8262], [30.0444, 31.2357], [41.0082, 28.9784], [51.5074, -0.1278],
                [40.7128, -74.0060], [-6.2088, 106.8456], [24.8607, 67.0011], [1.3521, 103.8198]];
const params = adhan.CalculationMethod.UmmAlQura();
const coordinates = places.map(([lat, lon]) => new adhan.Coordinates(lat, lon));
const consecutive = [];
for (let day = 0; day < 366; ++day) {
  const date = new Date(Date.UTC(2024, 0, 1 + day));
  for (const c of coordinates) consecutive.push([c, date]);
}
const shuffled = [];
let state = 1;  // xorshift32, as ShuffledPlaceDays draws them
const next = () => {
  state ^= state << 13; state >>>= 0; state ^= state >>> 17; state ^= state << 5; state >>>= 0;
  return state;
};
for (let i = 0; i < 100000; ++i) {
  const place = next() % places.length;
  const day = next() % 18262;
  shuffled.push([coordinates[place], new Date(Date.UTC(1990, 0, 1 + day))]);
}
let sink = 0;
const rate = (placeDays) => {
  const runs = [];
  for (let run = 0; run < 6; ++run) {
    const start = process.hrtime.bigint();
    for (let round = 0, count = 0; count < 100000; ++round) {
      for (const [c, date] of placeDays) {
        sink += new adhan.PrayerTimes(c, date, params).isha.getTime() & 1;
        ++count;
      }
    }
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    if (run > 0) runs.push(Math.ceil(100000 / placeDays.length) * placeDays.length / seconds);
  }
  return runs.sort((a, b) => a - b)[2];
};
console.log(rate(consecutive).toFixed(0) + ' ' + rate(shuffled).toFixed(0) + ' ' + (sink & 1));
JS
ours() {
    "$bench" --benchmark_filter="$1/3\$" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
        grep -A 20 '"aggregate_name": "median"' |
        sed -n 's/.*"items_per_second": \([0-9.e+]*\).*/\1/p' | head -n 1
}
theirs=$(node "$scratch/run.js")
awk -v consecutive="$(ours BM_WorldPlaceDay)" -v shuffled="$(ours BM_WorldShuffledPlaceDay)" \
    -v theirs="$theirs" 'BEGIN {
    split(theirs, adhan, " ")
    printf "%-12s %18s %18s %8s\n", "set", "world-prayer-bench", "adhan (Node)", "ratio"
    printf "%-12s %12.0f /s     %12.0f /s %7.1fx\n", "consecutive", consecutive, adhan[1], consecutive / adhan[1]
    printf "%-12s %12.0f /s     %12.0f /s %7.1fx\n", "shuffled", shuffled, adhan[2], shuffled / adhan[2] }'
